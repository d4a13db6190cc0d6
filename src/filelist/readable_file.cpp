#include "filelist/readable_file.h"

#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

TReadableFile::~TReadableFile() { Close(); }

TReadableFile::TReadableFile(TReadableFile&& other) noexcept
    : FFd(std::exchange(other.FFd, -1)),
      FSize(other.FSize),
      FModified(other.FModified),
      FNotToWait(other.FNotToWait),
      FPosition(other.FPosition),
      FAhead(other.FAhead) {}

TReadableFile& TReadableFile::operator=(TReadableFile&& other) noexcept {
  if (this != &other) {
    Close();
    FFd = std::exchange(other.FFd, -1);
    FSize = other.FSize;
    FModified = other.FModified;
    FNotToWait = other.FNotToWait;
    FPosition = other.FPosition;
    FAhead = other.FAhead;
  }
  return *this;
}

std::int64_t TReadableFile::Read(std::uint8_t* buffer, std::size_t count, std::size_t enough) {
  std::size_t got = 0;
  if (std::exchange(FNotToWait, false) && count > 0) {
    // Reads what is cached without waiting for the disk; a short read goes on below.
    iovec part{buffer, count};
    ssize_t n;
    do {
      n = ::preadv2(FFd, &part, 1, -1, RWF_NOWAIT);
    } while (n < 0 && errno == EINTR);
    // A file system that cannot read without waiting cannot say what is cached either.
    if (n < 0 && (errno == EAGAIN || errno == EOPNOTSUPP)) return WouldWait;
    if (n == 0) return 0;
    // A failed read is read again below, to give its own error.
    if (n > 0) got = static_cast<std::size_t>(n);
  }
  while (got < count && (got == 0 || got < enough)) {
    ssize_t n = ::read(FFd, buffer + got, count - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  FPosition += static_cast<std::int64_t>(got);
  FAhead.Read(FFd, FPosition, FSize);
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
