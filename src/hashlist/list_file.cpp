#include "hashlist/list_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw TListFileError(std::string(what) + " \"" + path + "\". " + std::strerror(error));
}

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

}  // namespace

TListText ReadListFile(const std::string& path) {
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) Fail("Cannot open file", path, errno);
  struct stat attributes;
  if (::fstat(file.Get(), &attributes) != 0) Fail("Cannot open file", path, errno);
  if (!S_ISREG(attributes.st_mode)) Fail("Cannot open file", path, S_ISDIR(attributes.st_mode) ? EISDIR : EINVAL);

  // One byte more than the size, so the read that finds the end needs no second buffer.
  std::size_t capacity = static_cast<std::size_t>(attributes.st_size) + 1;
  auto bytes = std::make_unique_for_overwrite<char[]>(capacity);
  std::size_t filled = 0;
  for (;;) {
    if (filled == capacity) {  // it grew meanwhile
      auto larger = std::make_unique_for_overwrite<char[]>(capacity * 2);
      std::memcpy(larger.get(), bytes.get(), filled);
      bytes = std::move(larger);
      capacity *= 2;
    }
    ssize_t got = ::read(file.Get(), bytes.get() + filled, capacity - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read file", path, errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  return {std::move(bytes), filled};
}
