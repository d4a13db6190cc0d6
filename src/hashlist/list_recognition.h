#pragma once
// Telling a hash list from any other file without showing anything.

#include <string>
#include <string_view>

// True when the name of `path` ends in ".foh" or ".hsh" (in any case), as every
// list and every backup of a list is named.
bool HasHashListName(std::string_view path);

// True when `path` is a regular file named ".foh" or ".hsh" (in any case) that
// carries the matching identification line at its fixed place. Every problem
// is simply false; FIFOs, sockets and devices are never opened.
bool IsHashListFile(const std::string& path);

// The same test of a file already open as `fd` under the name `name`, for a
// caller that must know it is looking at the very file it goes on to use.
bool IsOpenHashListFile(int fd, std::string_view name);

// True when the regular file open as `fd` holds a whole ".foh" list as this
// program writes it: the identification at its place and a body whose self
// digest matches. A file that merely begins like a list is none.
bool IsWholeOwnList(int fd);
