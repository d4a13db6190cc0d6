#pragma once
// Reading a list file whole, and the error that a list which cannot be read or
// whose header cannot be taken apart ends its loading with.

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

class TListFileError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A list file's bytes. Not a std::string, which would zero its buffer before the
// read fills it.
class TListText final {
 public:
  TListText() = default;
  TListText(std::unique_ptr<char[]> bytes, std::size_t size) : FBytes(std::move(bytes)), FSize(size) {}
  std::string_view View() const { return {FBytes.get(), FSize}; }

 private:
  std::unique_ptr<char[]> FBytes;
  std::size_t FSize = 0;
};

// The file's bytes, read once. Only a regular file is read, and opening it never
// waits. Throws TListFileError when that fails.
TListText ReadListFile(const std::string& path);
