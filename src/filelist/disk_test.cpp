#include "filelist/disk_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

#include "filelist/event_pump.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"

namespace {

// Opening for reading proves the file can be read. O_NONBLOCK keeps a file that
// turned into a FIFO since the stat from waiting for a writer.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

// Whether the file may be opened for reading, without opening it: the run opens
// every file anyway, and a second open and close per file would double what the
// loading asks of the disk. An owner who may read their own file is answered
// from the attributes already at hand; every other case, with its groups,
// access lists and capabilities, is the kernel's to answer.
bool MayRead(int folderFd, const char* name, const struct stat& attributes) {
  static const uid_t user = ::geteuid();
  if (attributes.st_uid == user && (attributes.st_mode & S_IRUSR)) return true;
  return ::faccessat(folderFd, name, R_OK, AT_EACCESS) == 0;
}

// The file test, handing the opened file to `keep` when there is one; without
// `keep` the file is not opened at all. The size comes from the look before the
// open: a second look at the descriptor would only repeat it.
TFileProbe Probe(int folderFd, const char* name, TReadableFile* keep) {
  struct stat attributes;
  if (::fstatat(folderFd, name, &attributes, 0) != 0) {
    TEntryResult failed = ResultOfFailedLook(errno);
    return {failed.Code, -1, failed.Reason, failed.Details.Error};
  }
  // A folder is no file. FIFOs, sockets and devices exist, but reading them could
  // block or never end, so they count as unreadable and are never opened.
  if (S_ISDIR(attributes.st_mode)) return {ncMiss, attributes.st_size, rrOtherKind};
  if (!S_ISREG(attributes.st_mode)) return {ncUnreadable, attributes.st_size, rrNotRegular};
  if (!keep) {
    if (MayRead(folderFd, name, attributes)) return {ncNone, attributes.st_size};
    return {ncUnreadable, attributes.st_size, rrCannotOpen, errno};
  }
  TReadableFile file(::openat(folderFd, name, ReadFlags), attributes.st_size, attributes.st_mtim);
  if (!file.IsOpen()) return {ncUnreadable, attributes.st_size, rrCannotOpen, errno};
  *keep = std::move(file);
  return {ncNone, attributes.st_size};
}

// Only a file that is read at one go, and only where the size to read is the
// one to expect: a larger file or another size is cheaper to test first than
// to read in vain.
bool OpensOnListing(std::int64_t listedSize, std::int64_t expectedSize) {
  return listedSize >= 0 && listedSize < static_cast<std::int64_t>(ReadChunkSize) &&
         (expectedSize == -1 || expectedSize == listedSize);
}

TEntryResult SizeCheck(const TFileProbe& probe, std::int64_t expectedSize) {
  if (probe.Code != ncNone) return {probe.Code, probe.Reason, {.Error = probe.Error}};
  if (expectedSize == -1 || probe.Size == expectedSize) return {};
  return {ncBad, rrSizeDiffers, {.DiskSize = probe.Size}};
}

// There is a folder only where it can be listed: one that cannot is no folder
// with nothing in it.
TEntryResult FolderCheck(int folderFd, const char* name) {
  struct stat attributes;
  if (::fstatat(folderFd, name, &attributes, 0) != 0) return ResultOfFailedLook(errno);
  if (!S_ISDIR(attributes.st_mode)) return {ncMiss, rrOtherKind};
  int fd = ::openat(folderFd, name, O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {ncUnreadable, rrCannotOpen, {.Error = errno}};
  ::close(fd);
  return {};
}

}  // namespace

NodeCheck CheckOfFailedLook(int error) { return ResultOfFailedLook(error).Code; }

TEntryResult ResultOfFailedLook(int error) {
  if (error == ENOENT || error == ENOTDIR) return {ncMiss, rrNotThere};
  return {ncUnreadable, rrCannotOpen, {.Error = error}};
}

std::int64_t FileSizeOf(const std::string& path) {
  struct stat attributes;
  if (::stat(path.c_str(), &attributes) != 0) return -1;
  return attributes.st_size;
}

TFileProbe ProbeFile(int folderFd, const char* name) { return Probe(folderFd, name, nullptr); }

NodeCheck CheckEntry(TEventPump& pump, const std::string& path, std::uint8_t isFile, std::int64_t expectedSize) {
  return CheckEntryAt(pump, AT_FDCWD, path.c_str(), isFile, expectedSize);
}

NodeCheck CheckEntryAt(TEventPump& pump, int folderFd, const char* name, std::uint8_t isFile,
                       std::int64_t expectedSize) {
  return TestEntryAt(pump, folderFd, name, isFile, expectedSize).Code;
}

TEntryResult TestEntryAt(TEventPump& pump, int folderFd, const char* name, std::uint8_t isFile,
                         std::int64_t expectedSize) {
  pump.PumpEvents();
  if (isFile != 1) return FolderCheck(folderFd, name);
  return SizeCheck(ProbeFile(folderFd, name), expectedSize);
}

TEntryResult TestFileKeepingOpen(TEventPump& pump, int folderFd, const char* name, std::int64_t expectedSize,
                                 TReadableFile& file, std::int64_t listedSize) {
  pump.PumpEvents();
  file = TReadableFile();
  if (OpensOnListing(listedSize, expectedSize)) {
    // Taken before the open, so that any write the reading could meet stamps the file at or past it.
    timespec opening;
    ::clock_gettime(CLOCK_REALTIME_COARSE, &opening);
    int fd = ::openat(folderFd, name, ReadFlags);
    if (fd >= 0) {
      file = TReadableFile::OnListing(fd, listedSize, opening);
      return {};
    }
  }
  TEntryResult result = SizeCheck(Probe(folderFd, name, &file), expectedSize);
  // A file of the wrong size is never read.
  if (result.Code != ncNone) file = TReadableFile();
  return result;
}
