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
      FOnListing(other.FOnListing),
      FNotToWait(other.FNotToWait),
      FPosition(other.FPosition),
      FAhead(other.FAhead) {}

TReadableFile& TReadableFile::operator=(TReadableFile&& other) noexcept {
  if (this != &other) {
    Close();
    FFd = std::exchange(other.FFd, -1);
    FSize = other.FSize;
    FModified = other.FModified;
    FOnListing = other.FOnListing;
    FNotToWait = other.FNotToWait;
    FPosition = other.FPosition;
    FAhead = other.FAhead;
  }
  return *this;
}

TReadableFile TReadableFile::OnListing(int fd, std::int64_t size, timespec opening) {
  TReadableFile file(fd, size, opening);
  file.FOnListing = true;
  return file;
}

std::int64_t TReadableFile::Read(std::uint8_t* buffer, std::size_t count, std::size_t enough) {
  std::size_t got = 0;
  if (std::exchange(FNotToWait, false) && count > 0) {
    // Reads what is cached without waiting for the disk; a short read goes on below.
    iovec part{buffer, count};
    ssize_t n;
    do {
      n = ::preadv2(FFd, &part, 1, FPosition, RWF_NOWAIT);
    } while (n < 0 && errno == EINTR);
    // A file system that cannot read without waiting cannot say what is cached either.
    if (n < 0 && (errno == EAGAIN || errno == EOPNOTSUPP)) return WouldWait;
    if (n == 0) return 0;
    // A failed read is read again below, to give its own error.
    if (n > 0) got = static_cast<std::size_t>(n);
  }
  while (got < count && (got == 0 || got < enough)) {
    // Positional reads take nothing from a pipe or terminal that stands where a
    // file was listed: they fail there instead.
    ssize_t n = ::pread(FFd, buffer + got, count - got, FPosition + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  FPosition += static_cast<std::int64_t>(got);
  FAhead.Read(FFd, FPosition, FSize);
  return static_cast<std::int64_t>(got);
}

std::int64_t TReadableFile::ReadAt(std::uint8_t* buffer, std::size_t count, std::int64_t offset) const {
  std::size_t got = 0;
  while (got < count) {
    ssize_t n = ::pread(FFd, buffer + got, count - got, static_cast<off_t>(offset) + static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<std::int64_t>(got);
}

bool TReadableFile::Unchanged() const {
  struct stat now;
  if (::fstat(FFd, &now) != 0 || now.st_size != FSize) return false;
  if (!FOnListing) return now.st_mtim.tv_sec == FModified.tv_sec && now.st_mtim.tv_nsec == FModified.tv_nsec;
  // Every write stamps the modification time with the file system's coarse
  // clock, so a write from the opening on leaves it at or past the time taken
  // before the open. A write just before, in the same tick, or a time set in
  // the future looks the same and costs only a second, careful reading.
  const timespec& since = FModified;
  const bool changedSince = now.st_mtim.tv_sec > since.tv_sec ||
                            (now.st_mtim.tv_sec == since.tv_sec && now.st_mtim.tv_nsec >= since.tv_nsec);
  return S_ISREG(now.st_mode) && !changedSince;
}

void TReadableFile::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
}
