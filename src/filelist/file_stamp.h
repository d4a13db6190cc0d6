#pragma once
// What tells one state of a file from another without reading it: which file
// it is, its size, and the times the system sets on every change. The change
// time (st_ctim) cannot be set back by a program, so a file whose stamp is
// the same has not been written, truncated or replaced in between.

#include <sys/types.h>
#include <time.h>

#include <cstdint>
#include <optional>

struct TFileStamp {
  dev_t Device = 0;
  ino_t Inode = 0;
  std::int64_t Size = 0;
  timespec Changed{};   // st_ctim
  timespec Modified{};  // st_mtim

  bool operator==(const TFileStamp& other) const;
};

// The stamp of the open file `fd`; nullopt when the system cannot say.
std::optional<TFileStamp> StampOf(int fd);
