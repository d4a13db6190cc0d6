// Digesting one file of the list in chunks of the one read buffer, letting
// events through after every chunk so that a Stop takes effect within one
// chunk's reading time.

#include <cerrno>

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "digest/digest_stream.h"
#include "filelist/readable_file.h"

// No text when the file cannot be opened or read, when it changed while it was
// read, and when a Stop came before the digest was complete.
TMainWindow::TDigestOutcome TMainWindow::DigestNode(TTreeNode* node, TReadableFile file) {
  TFileNode& record = node->Data;
  FPort.PumpEvents();
  if (!file.IsOpen()) return {{}, rrCannotOpen};
  TDigestStream stream(RunAlgorithm());
  int readError = 0;
  std::int64_t fed = 0;
  auto feed = [&](std::size_t count, std::int64_t progress) {
    std::int64_t got = file.Read(FReadBuffer.get(), count);
    if (got < 0) {
      if (readError == 0) readError = errno;
    } else {
      stream.Update(FReadBuffer.get(), static_cast<std::size_t>(got));
      fed += got;
    }
    record.Progress = progress;
    FPort.RepaintNode(node);
    FPort.PumpEvents();
  };

  // The size seen at the test decides the reads: whole chunks, then the rest.
  std::int64_t size = file.Size();
  std::int64_t chunks = size / static_cast<std::int64_t>(ChunkSize);
  for (std::int64_t pos = 1; pos <= chunks && FStatus != vsStop; ++pos) {
    feed(ChunkSize, pos * static_cast<std::int64_t>(ChunkSize));
  }
  auto rest = static_cast<std::size_t>(size % static_cast<std::int64_t>(ChunkSize));
  if (FStatus == vsCalc && rest != 0) feed(rest, size);

  TDigestOutcome digest;
  // A read that failed leaves a digest of part of the file, and one of a file
  // that changed while it was read matches no state of it: neither is the
  // file's digest, so the file counts as unreadable instead.
  if (FStatus == vsCalc) {
    if (readError != 0) {
      digest = {{}, rrReadFailed, readError};
    } else if (fed == size && file.Unchanged()) {
      digest.Text = stream.Finish();
    } else {
      digest.Failure = rrChanged;
      FPort.FileChangedWhileRead(node);
    }
  }
  record.Progress = -1;
  return digest;
}
