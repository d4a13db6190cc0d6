#include "filelist/disk_test.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "filelist/event_pump.h"

namespace {

// Opening for reading proves the file can be read. O_NONBLOCK keeps a file that
// turned into a FIFO since the stat from waiting for a writer.
bool CanOpenForReading(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

}  // namespace

std::int64_t FileSizeOf(const std::string& path) {
  struct stat attributes;
  if (::stat(path.c_str(), &attributes) != 0) return -1;
  return attributes.st_size;
}

TFileProbe ProbeFile(const std::string& path) {
  struct stat attributes;
  if (::stat(path.c_str(), &attributes) != 0) return {ncMiss, -1};
  // A folder is no file. FIFOs, sockets and devices exist, but reading them could
  // block or never end, so they count as unreadable and are never opened.
  if (S_ISDIR(attributes.st_mode)) return {ncMiss, attributes.st_size};
  if (!S_ISREG(attributes.st_mode) || !CanOpenForReading(path)) return {ncUnreadable, attributes.st_size};
  return {ncNone, attributes.st_size};
}

NodeCheck CheckEntry(TEventPump& pump, const std::string& path, std::uint8_t isFile, std::int64_t expectedSize) {
  pump.PumpEvents();
  if (isFile != 1) {
    struct stat attributes;
    return ::stat(path.c_str(), &attributes) == 0 && S_ISDIR(attributes.st_mode) ? ncNone : ncMiss;
  }
  TFileProbe probe = ProbeFile(path);
  if (probe.Code != ncNone || expectedSize == -1) return probe.Code;
  return probe.Size == expectedSize ? ncNone : ncBad;
}
