#pragma once
// Reading a list file whole, and the error that a list which cannot be read or
// whose header cannot be taken apart ends its loading with.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

class TListFileError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A list file's bytes, in memory of their own rather than a std::string, which
// would zero its buffer before the read fills it. A reader that builds nodes
// from the text line by line gives back the pages it has passed, so that a large
// list's text shrinks while its tree grows.
class TListText final {
 public:
  TListText() = default;
  TListText(TListText&& other) noexcept { TakeFrom(other); }
  TListText& operator=(TListText&& other) noexcept;
  ~TListText() { Unmap(); }

  std::string_view View() const { return {FBytes, FSize}; }
  // Gives the whole pages before `position`, a place in View(), back to the
  // system. They read as zeros afterwards: only a reader that never looks back
  // may call it.
  void ReleaseBefore(const char* position);

 private:
  friend TListText ReadListFile(const std::string& path);
  explicit TListText(std::size_t capacity);
  void Grow(std::size_t capacity);
  void TakeFrom(TListText& other);
  void Unmap();

  char* FBytes = nullptr;
  std::size_t FSize = 0;
  std::size_t FCapacity = 0;  // of the mapping
  std::size_t FReleased = 0;  // bytes from the start already given back
};

// The file's bytes, read once. Only a regular file is read, and opening it never
// waits. Throws TListFileError when that fails.
TListText ReadListFile(const std::string& path);
