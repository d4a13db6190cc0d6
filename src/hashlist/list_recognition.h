#pragma once
// Telling a hash list from any other file without showing anything.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// True when the name of `path` ends in ".foh" or ".hsh" (in any case), as every
// list and every backup of a list is named.
bool HasHashListName(std::string_view path);
// True when `path` is named as a ".foh" list is, the one kind that is written;
// ".hsh" lists are only read.
bool HasFohListName(std::string_view path);

// True when `path` is a regular file named ".foh" or ".hsh" (in any case) that
// carries the matching identification line at its fixed place. Every problem
// is simply false; FIFOs, sockets and devices are never opened.
bool IsHashListFile(const std::string& path);

// The same test of a file already open as `fd` under the name `name`, for a
// caller that must know it is looking at the very file it goes on to use.
bool IsOpenHashListFile(int fd, std::string_view name);

// The root a ".foh" list names on its first body line, as far as it is written.
struct TListRoot {
  enum TWritten : std::uint8_t {
    rwNone,   // the file ends before the root's line
    rwPart,   // the file ends inside it: `Name` is the start of the name
    rwWhole,  // the line ends with its line break
  };
  TWritten Written = rwNone;
  bool IsFile = false;
  std::string Name;
};

// The root of the list whose start the regular file open as `fd` holds, as a
// save writes it, whole or cut short at any byte; nullopt when the file holds
// anything else (an empty file is a list cut short before its first byte).
std::optional<TListRoot> ListStartOf(int fd);
