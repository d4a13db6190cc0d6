// Digesting one file of the list in chunks of the one read buffer, letting
// events through after every chunk so that a Stop takes effect within one
// chunk's reading time.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "app/entry_path.h"
#include "app/main_window.h"
#include "app/main_window_port.h"
#include "digest/digest_stream.h"

namespace {

// A regular file open for reading. Opening never waits: a FIFO or device put in
// the file's place since its test is not opened as a file at all.
class TReadFile final {
 public:
  explicit TReadFile(const std::string& path) {
    FFd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    struct stat attributes;
    if (FFd >= 0 && (::fstat(FFd, &attributes) != 0 || !S_ISREG(attributes.st_mode))) Close();
    if (FFd >= 0) FSize = attributes.st_size;
  }
  ~TReadFile() { Close(); }
  TReadFile(const TReadFile&) = delete;
  TReadFile& operator=(const TReadFile&) = delete;

  bool IsOpen() const { return FFd >= 0; }
  std::int64_t Size() const { return FSize; }

  // Reads up to `count` bytes, fewer only at the end of the file; -1 when a read
  // failed, which delivers nothing.
  std::int64_t Read(std::uint8_t* buffer, std::size_t count) {
    std::size_t got = 0;
    while (got < count) {
      ssize_t n = ::read(FFd, buffer + got, count - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return -1;
      if (n == 0) break;
      got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int64_t>(got);
  }

 private:
  void Close() {
    if (FFd >= 0) ::close(FFd);
    FFd = -1;
  }

  int FFd = -1;
  std::int64_t FSize = 0;
};

}  // namespace

// Empty when the file cannot be opened or read, and when a Stop came before the
// digest was complete.
std::string TMainWindow::DigestNode(TTreeNode* node) {
  TFileNode& record = node->Data;
  FPort.PumpEvents();
  TReadFile file(EntryPath(FTree, node));
  if (!file.IsOpen()) return {};
  TDigestStream stream(RunAlgorithm());
  bool readFailed = false;
  auto feed = [&](std::size_t count, std::int64_t progress) {
    std::int64_t got = file.Read(FReadBuffer.get(), count);
    if (got < 0) {
      readFailed = true;
    } else {
      stream.Update(FReadBuffer.get(), static_cast<std::size_t>(got));
    }
    record.Progress = progress;
    FPort.RepaintNode(node);
    FPort.PumpEvents();
  };

  // The size seen at the opening decides the reads: whole chunks, then the rest.
  std::int64_t size = file.Size();
  std::int64_t chunks = size / static_cast<std::int64_t>(ChunkSize);
  for (std::int64_t pos = 1; pos <= chunks && FStatus != vsStop; ++pos) {
    feed(ChunkSize, pos * static_cast<std::int64_t>(ChunkSize));
  }
  auto rest = static_cast<std::size_t>(size % static_cast<std::int64_t>(ChunkSize));
  if (FStatus == vsCalc && rest != 0) feed(rest, size);

  std::string text;
  // A read that failed leaves a digest of part of the file, which is not the
  // file's digest: the file counts as unreadable instead.
  if (FStatus == vsCalc && !readFailed) text = stream.Finish();
  record.Progress = -1;
  return text;
}
