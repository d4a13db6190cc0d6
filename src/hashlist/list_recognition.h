#pragma once
// Telling a hash list from any other file without showing anything.

#include <string>

// True when `path` is a regular file named ".foh" or ".hsh" (in any case) that
// carries the matching identification line at its fixed place. Every problem
// is simply false; FIFOs, sockets and devices are never opened.
bool IsHashListFile(const std::string& path);
