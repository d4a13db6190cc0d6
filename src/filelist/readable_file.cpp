#include "filelist/readable_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

TReadableFile::~TReadableFile() { Close(); }

TReadableFile::TReadableFile(TReadableFile&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)), FSize(other.FSize), FModified(other.FModified) {}

TReadableFile& TReadableFile::operator=(TReadableFile&& other) noexcept {
  if (this != &other) {
    Close();
    FFd = std::exchange(other.FFd, -1);
    FSize = other.FSize;
    FModified = other.FModified;
  }
  return *this;
}

std::int64_t TReadableFile::Read(std::uint8_t* buffer, std::size_t count, std::size_t enough) {
  std::size_t got = 0;
  while (got < count && (got == 0 || got < enough)) {
    ssize_t n = ::read(FFd, buffer + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(got);
}

bool TReadableFile::Unchanged() const {
  struct stat now;
  return ::fstat(FFd, &now) == 0 && now.st_size == FSize && now.st_mtim.tv_sec == FModified.tv_sec &&
         now.st_mtim.tv_nsec == FModified.tv_nsec;
}

void TReadableFile::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}
