#include "filelist/read_ahead.h"

#include <fcntl.h>

#include <algorithm>

void TReadAhead::Read(int fd, off_t position, off_t size) {
  off_t end = position + Window;
  if (size >= 0) end = std::min(end, size);
  // Only what was not asked for yet, so a run of reads asks once per read for
  // about one read's worth.
  const off_t from = std::max(position, FAsked);
  if (end <= from) return;
  // Advice only: a pipe or a file system that cannot read ahead just reads when asked.
  ::posix_fadvise(fd, from, end - from, POSIX_FADV_WILLNEED);
  FAsked = end;
}
