#pragma once
// Reading a list file whole, and the error that a list which cannot be read or
// whose header cannot be taken apart ends its loading with.

#include <stdexcept>
#include <string>

class TListFileError final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The file's bytes, read once. Only a regular file is read, and opening it never
// waits. Throws TListFileError when that fails.
std::string ReadListFile(const std::string& path);
