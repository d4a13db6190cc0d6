#pragma once
// A regular file held open for reading, closed when the holder goes. The run's
// disk test opens every file anyway; handing that descriptor on to the digest
// spares a second lookup and open of the same path per file.

#include <time.h>

#include <cstddef>
#include <cstdint>
#include <optional>

#include "filelist/file_stamp.h"
#include "filelist/read_ahead.h"

class TReadableFile final {
 public:
  TReadableFile() = default;
  // Takes over `fd`, a regular file that was `size` bytes long and last modified
  // at `modified` when it was tested.
  TReadableFile(int fd, std::int64_t size, timespec modified) : FFd(fd), FSize(size), FModified(modified) {}
  // Takes over `fd`, opened without a look of its own because a listing of its
  // folder named a regular file there, of the `size` bytes the tree holds. The
  // look after reading then stands for both: the file must still be regular,
  // of that size and not modified since `opening`, the file system's coarse
  // time taken before the open.
  static TReadableFile OnListing(int fd, std::int64_t size, timespec opening);
  ~TReadableFile();
  TReadableFile(TReadableFile&& other) noexcept;
  TReadableFile& operator=(TReadableFile&& other) noexcept;
  TReadableFile(const TReadableFile&) = delete;
  TReadableFile& operator=(const TReadableFile&) = delete;

  // What Read gives when it was asked not to wait and would have had to.
  static constexpr std::int64_t WouldWait = -2;

  bool IsOpen() const { return FFd >= 0; }
  std::int64_t Size() const { return FSize; }

  // Reads up to `count` bytes, fewer only at the end of the file; -1 when a read
  // failed, which delivers nothing. Once `enough` bytes are in, a short read is
  // taken for the end rather than asked again. The bytes that follow are then
  // on their way while the caller digests these.
  std::int64_t Read(std::uint8_t* buffer, std::size_t count, std::size_t enough);

  // Reads up to `count` bytes from byte `offset` on, fewer only at the end of
  // the file; -1 when a read failed. Apart from Read's position, so that
  // several threads may read parts of the file at once.
  std::int64_t ReadAt(std::uint8_t* buffer, std::size_t count, std::int64_t offset) const;

  // The next Read reads nothing and gives WouldWait unless the first of its
  // bytes are in the page cache, as far as the file system can tell: a file on
  // a spinning disk that is not cached is better read in order by one reader.
  void AskNotToWait() { FNotToWait = true; }

  // The next Read reads from byte `position` on: a file whose first part was
  // read into a digest before, and not changed since, is read on from there.
  void ReadFrom(std::int64_t position) { FPosition = position; }

  // The file as it is now, to be compared with the file as it was.
  std::optional<TFileStamp> Stamp() const { return StampOf(FFd); }

  // True when the file still has the size and modification time it was tested
  // with: a digest over bytes read from a file that changed meanwhile matches no
  // state the file was ever in. A file opened on a listing must also still be a
  // regular file, not modified since it was opened.
  bool Unchanged() const;

  // Opened on a listing's word rather than on a look of its own.
  bool OnListing() const { return FOnListing; }

 private:
  void Close();

  int FFd = -1;
  std::int64_t FSize = 0;
  timespec FModified{};  // or, on a listing, the time before it was opened
  bool FOnListing = false;
  bool FNotToWait = false;
  std::int64_t FPosition = 0;  // the bytes read so far
  TReadAhead FAhead;
};
