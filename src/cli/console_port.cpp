#include "console_port.h"

#include <ostream>

#include "app/decimal_separator.h"
#include "app/entry_path.h"
#include "app/main_window.h"
#include "filelist/assertion.h"
#include "filelist/tree.h"
#include "hashlist/list_date.h"
#include "printable_name.h"

namespace {

std::int64_t FileBytes(const TFileTree& tree) {
  std::int64_t total = 0;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.IsFile == 1 && node->Data.Size > 0) total += node->Data.Size;
  }
  return total;
}

}  // namespace

TConsolePort::TConsolePort(TCliStreams& io)
    : FIo(io), FDecimalSeparator(UserDecimalSeparator()), FProgress(io.Err, io.ErrIsTerminal) {}

int TConsolePort::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  FProgress.Clear();
  PrintMessageBox(FIo.Err, caption, text);
  ++FMessagesShown;
  // Nobody is there to say Yes, so nothing is cleared on a question.
  return flags == WarningYesNo ? IDNO : IDOK;
}

void TConsolePort::ShowPrecheckWindow(const std::function<void()>& load) {
  FLoading = true;
  struct TDone {
    TConsolePort& Port;
    ~TDone() {
      Port.FLoading = false;
      Port.FProgress.Clear();
      Port.FRunStarted = false;
    }
  } done{*this};
  load();
}

void TConsolePort::ShowReadOut(TReadOut panel, const std::string& text) {
  if (panel == roFiles) FFilesTotal = text;
}

// The run repaints each node as it becomes the current one, and a file's row
// after every chunk it reads.
void TConsolePort::RepaintNode(const TTreeNode* node) {
  if (!FProgress.Enabled() || FLoading || !FWindow) return;
  if (!FRunStarted) StartRun();
  if (node == FWindow->CurrentNode() && node != FCurrent) {
    FCurrent = node;
    FRun.NodeReached(node->Data.IsFile == 1 ? node->Data.Size : 0);
  }
  if (node == FCurrent && node->Data.Progress >= 0) FRun.FileRead(node->Data.Progress, TRunProgress::TClock::now());
}

void TConsolePort::StartRun() {
  FRunStarted = true;
  FCurrent = nullptr;
  FPaths.reset();
  FRun.Start(FileBytes(FWindow->vst()), TRunProgress::TClock::now());
}

void TConsolePort::PumpEvents() {
  if (!FProgress.Due()) return;
  std::string text = ProgressText();
  if (!text.empty()) FProgress.Show(text);
}

std::string TConsolePort::ProgressText() const {
  if (!FWindow) return {};
  if (FLoading) {
    const TScanCounters& scan = FWindow->ScanCounters();
    return "checking files: " + std::to_string(scan.ScanFolds) + " folds, " + std::to_string(scan.ScanFiles) + " files";
  }
  if (!FRunStarted) return {};
  std::string figures =
      std::to_string(FWindow->DoneCount()) + " of " + FFilesTotal + " files, " + FRun.Text(TRunProgress::TClock::now());
  if (!FPaths) FPaths = std::make_unique<TEntryPaths>(FWindow->vst());
  std::string name = FCurrent ? PrintableName(FPaths->Of(FCurrent)) : std::string();
  return FittedLine(figures, name, FProgress.Columns());
}

int WithConsoleWindow(TCliStreams& io, const std::function<int(TMainWindow&, TConsolePort&)>& body) {
  TConsolePort port(io);
  TLocalDate dates;
  TMainWindow window(port, dates);
  port.Attach(window);
  try {
    window.FormCreate();
    return body(window, port);
  } catch (const TAssertionFailure& failure) {
    port.EndProgress();
    io.Err << failure.what() << "\n";
    return ExitInternalError;
  }
}
