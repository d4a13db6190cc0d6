/*
 * Reads a stamp from fstat of an already open descriptor and compares two stamps field by field,
 * with both times matched to the nanosecond.
 */
#include "filelist/file_stamp.h"

#include <sys/stat.h>

namespace {

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

}  // namespace

bool TFileStamp::operator==(const TFileStamp& other) const {
  return Device == other.Device && Inode == other.Inode && Size == other.Size && SameTime(Changed, other.Changed) &&
         SameTime(Modified, other.Modified);
}

std::optional<TFileStamp> StampOf(int fd) {
  struct stat attributes;
  // A failed fstat yields no stamp, never a zeroed one.
  if (::fstat(fd, &attributes) != 0) return std::nullopt;
  return TFileStamp{attributes.st_dev, attributes.st_ino, attributes.st_size, attributes.st_ctim, attributes.st_mtim};
}
