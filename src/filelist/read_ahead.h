#pragma once
// Reading that overlaps digesting: after every read the kernel is asked for the
// bytes that follow, so the device delivers them while the caller digests what
// it has, instead of waiting to be asked by the next read. The page cache takes
// the bytes; a cached file costs one look-up per read.

#include <sys/types.h>

class TReadAhead final {
 public:
  // How far past the bytes read the kernel is asked to read: a few chunks, so
  // that the device stays busy while one chunk is digested.
  static constexpr off_t Window = 2 * 1024 * 1024;

  // `fd` has been read up to `position`, of `size` bytes in all (-1: unknown).
  void Read(int fd, off_t position, off_t size = -1);

 private:
  off_t FAsked = 0;  // everything before it has been asked for
};
