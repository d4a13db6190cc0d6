#pragma once
// The entries of one open folder, read from the kernel in large batches: a
// folder of ten thousand entries costs a couple of calls, not one per few
// hundred entries as a listing through the C library's stream does. What the
// batches hold is kept per folder, so a scan can list a subfolder while it is
// still going through the entries of the folder above.

#include <cstddef>
#include <vector>

// Enough for several thousand entries a call.
inline constexpr std::size_t ListingBatchSize = 256 * 1024;

class TFolderListing final {
 public:
  struct TEntry {
    const char* Name;
    unsigned char Type;  // DT_DIR, DT_REG, DT_LNK ...; DT_UNKNOWN where the file system does not say
  };

  // Lists the folder open as `fd`, which stays open, through `batch`, a buffer
  // that many listings share and whose size is the batch's; "." and ".." are
  // left out. A failed read ends the listing with what was read before it.
  TFolderListing(int fd, std::vector<char>& batch);

  // The next entry; false after the last.
  bool Next(TEntry& entry);

 private:
  std::vector<char> FRecords;  // the kernel's records, batch after batch
  std::size_t FAt = 0;
};
