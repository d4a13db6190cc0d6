/*
 * Copies every getdents64 batch of a folder into one buffer when constructed, then hands out its
 * records one at a time, passing over "." and "..".
 */
#include "filelist/folder_listing.h"

#include <dirent.h>
#include <sys/types.h>

#include <cstring>

TFolderListing::TFolderListing(int fd, std::vector<char>& batch) {
  for (;;) {
    ssize_t got = ::getdents64(fd, batch.data(), batch.size());
    // Zero marks the end and a negative count a failed read; either stops with the records already
    // kept.
    if (got <= 0) break;
    FRecords.insert(FRecords.end(), batch.data(), batch.data() + got);
  }
}

bool TFolderListing::Next(TEntry& entry) {
  while (FAt < FRecords.size()) {
    // Records are laid out for dirent64 and aligned for it by the kernel.
    const auto* record = reinterpret_cast<const dirent64*>(FRecords.data() + FAt);
    FAt += record->d_reclen;
    const char* name = record->d_name;
    if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
    // The name points into FRecords, so it lives only as long as this listing.
    entry = {name, record->d_type};
    return true;
  }
  return false;
}
