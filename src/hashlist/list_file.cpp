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

std::string ReadListFile(const std::string& path) {
  TDescriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (file.Get() < 0) Fail("Cannot open file", path, errno);
  struct stat attributes;
  if (::fstat(file.Get(), &attributes) != 0) Fail("Cannot open file", path, errno);
  if (!S_ISREG(attributes.st_mode)) Fail("Cannot open file", path, S_ISDIR(attributes.st_mode) ? EISDIR : EINVAL);

  // One byte more than the size, so the read that finds the end needs no second buffer.
  std::string text(static_cast<std::size_t>(attributes.st_size) + 1, '\0');
  std::size_t filled = 0;
  for (;;) {
    if (filled == text.size()) text.resize(text.size() * 2);  // it grew meanwhile
    ssize_t got = ::read(file.Get(), text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("Cannot read file", path, errno);
    }
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  text.resize(filled);
  return text;
}
