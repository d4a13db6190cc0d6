/*
 * Reads a list file whole into an anonymous private mapping owned by TListText. The mapping can
 * grow with mremap, move between objects, and give back pages a reader has passed with madvise.
 * ReadListFile opens the path without blocking and accepts only a regular file. It sizes the
 * mapping from fstat and reads until read returns 0, doubling the mapping if the file grew
 * meanwhile. Failures throw TListFileError with the path and the system's error text.
 */
#include "hashlist/list_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw TListFileError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

// Closes the descriptor on every exit, including the throws from Fail.
class TDescriptor final {
 public:
  explicit TDescriptor(int fd) : FFd(fd) {}
  ~TDescriptor() {
    if (FFd >= 0) ::close(FFd);
  }
  TDescriptor(const TDescriptor&) = delete;
  TDescriptor& operator=(const TDescriptor&) = delete;
  int Get() const { return FFd; }

 private:
  int FFd;
};

// Released pages go back in runs of this size, so a long list costs a few
// hundred calls rather than one per line.
constexpr std::size_t ReleaseStep = std::size_t{1} << 20;

}  // namespace

TListText::TListText(std::size_t capacity) : FCapacity(capacity) {
  void* bytes = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (bytes == MAP_FAILED) throw std::bad_alloc();
  FBytes = static_cast<char*>(bytes);
}

// Unmaps its own pages before taking the other's; the source is left with a null pointer, so a
// later Unmap on it frees nothing.
TListText& TListText::operator=(TListText&& other) noexcept {
  if (this != &other) {
    Unmap();
    TakeFrom(other);
  }
  return *this;
}

void TListText::TakeFrom(TListText& other) {
  FBytes = other.FBytes;
  FSize = other.FSize;
  FCapacity = other.FCapacity;
  FReleased = other.FReleased;
  other.FBytes = nullptr;
  other.FSize = other.FCapacity = other.FReleased = 0;
}

void TListText::Unmap() {
  if (FBytes) ::munmap(FBytes, FCapacity);
  FBytes = nullptr;
}

void TListText::Grow(std::size_t capacity) {
  // MREMAP_MAYMOVE lets the mapping move, so pointers into the text are no longer valid after it
  // grows.
  void* bytes = ::mremap(FBytes, FCapacity, capacity, MREMAP_MAYMOVE);
  if (bytes == MAP_FAILED) throw std::bad_alloc();
  FBytes = static_cast<char*>(bytes);
  FCapacity = capacity;
}

void TListText::ReleaseBefore(const char* position) {
  static const std::size_t PageSize = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  // Rounds the offset reached down to whole pages: with 4096-byte pages, an offset of 10000 gives
  // 8192.
  std::size_t passed = static_cast<std::size_t>(position - FBytes) / PageSize * PageSize;
  // Nothing is released until at least ReleaseStep more bytes have passed since the last release.
  if (passed < FReleased + ReleaseStep) return;
  // Only a hint: what stays mapped is merely not given back yet.
  ::madvise(FBytes + FReleased, passed - FReleased, MADV_DONTNEED);
  FReleased = passed;
}

TListText ReadListFile(const std::string& path) {
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) Fail("Cannot open file", path, errno);
  struct stat attributes;
  if (::fstat(file.Get(), &attributes) != 0) Fail("Cannot open file", path, errno);
  // A directory reports EISDIR, and any other kind of file that is not regular reports EINVAL.
  if (!S_ISREG(attributes.st_mode)) Fail("Cannot open file", path, S_ISDIR(attributes.st_mode) ? EISDIR : EINVAL);

  // One byte more than the size, so the read that finds the end needs no second buffer.
  TListText text(static_cast<std::size_t>(attributes.st_size) + 1);
  for (;;) {
    // A full buffer means the file grew after fstat; doubling leaves room for the next read.
    if (text.FSize == text.FCapacity) text.Grow(text.FCapacity * 2);  // it grew meanwhile
    ssize_t got = ::read(file.Get(), text.FBytes + text.FSize, text.FCapacity - text.FSize);
    if (got < 0) {
      // A read broken off by a signal is simply tried again.
      if (errno == EINTR) continue;
      Fail("Cannot read file", path, errno);
    }
    if (got == 0) break;
    text.FSize += static_cast<std::size_t>(got);
  }
  return text;
}
