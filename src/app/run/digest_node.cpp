// Digesting one file of the list in chunks of the one read buffer, letting
// events through after every chunk so that a Stop takes effect within one
// chunk's reading time.

#include "app/main_window_port.h"
#include "app/run/file_digest.h"
#include "app/run/list_run.h"
#include "filelist/readable_file.h"

// reStopped when a Stop came before the digest was complete.
TFileDigest TListRun::DigestNode(TTreeNode* node, TReadableFile file, const TPartialDigest* from) {
  FPort.PumpEvents();
  if (!file.IsOpen()) return {reReadFailed, {}, 0};
  TReadSteps steps{[this] { return FHost.Status() == vsCalc; },
                   [&](std::int64_t progress) {
                     FTree.SetProgress(node, progress);
                     FPort.RepaintNode(node);
                     FPort.PumpEvents();
                   }};
  TFileDigest digest = ReadFileDigest(file, FAlgorithm, FReadBuffer, steps, from);
  FTree.SetProgress(node, -1);
  return digest;
}
