/*
 * Opens the file without blocking and refuses anything but a regular file. It then reads the file
 * in buffer-sized chunks, feeding each chunk to one stream per algorithm, and finishes the streams
 * in the order the algorithms were given.
 */
#include "hashlist/file_digests.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "digest/digest_stream.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"

TFileDigests ReadFileDigests(const std::string& path, const std::vector<TDigestAlgo>& algos, const TReadBuffer& buffer,
                             const std::function<bool()>& goOn) {
  TFileDigests result;
  // Never blocks on a FIFO or a device; those are refused once looked at.
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return {errno, {}};
  struct stat attributes;
  bool looked = ::fstat(fd, &attributes) == 0;
  if (!looked || !S_ISREG(attributes.st_mode)) {
    int error = looked ? EINVAL : errno;
    ::close(fd);
    return {error, {}};
  }
  TReadableFile file(fd, attributes.st_size, attributes.st_mtim);
  std::vector<TDigestStream> streams(algos.begin(), algos.end());
  for (;;) {
    // A stop returns Error 0 with no texts, which tells a stop apart from a failure.
    if (!goOn()) return result;
    std::int64_t got = file.Read(buffer.Data(), buffer.Size(), buffer.Size());
    if (got < 0) return {errno != 0 ? errno : EIO, {}};
    for (TDigestStream& stream : streams) stream.Update(buffer.Data(), static_cast<std::size_t>(got));
    // A short read ends the loop; a file exactly one buffer long takes one more read, which
    // returns 0.
    if (static_cast<std::size_t>(got) < buffer.Size()) break;
  }
  if (!file.Unchanged()) return {EAGAIN, {}};
  for (TDigestStream& stream : streams) result.Texts.push_back(stream.Finish());
  return result;
}
