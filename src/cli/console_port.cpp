#include "console_port.h"

#include <new>
#include <ostream>

#include "app/decimal_separator.h"
#include "app/entry_path.h"
#include "app/main_window.h"
#include "counted.h"
#include "filelist/assertion.h"
#include "filelist/tree.h"
#include "hashlist/list_date.h"
#include "printable_name.h"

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
  if (!FRunStarted) {
    FRunStarted = true;
    FPaths.reset();
    FRun.Start(FWindow->vst(), nullptr);
  }
  FRun.Repainted(node, FWindow->CurrentNode());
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
    return "checking files: " + Counted(scan.ScanFolds, "fold", "folds") + ", " +
           Counted(scan.ScanFiles, "file", "files");
  }
  if (!FRunStarted) return {};
  std::string figures = FilesAndBytesText(FWindow->DoneCount(), FFilesTotal, FRun.Progress(), FRun.Now());
  if (!FPaths) FPaths = std::make_unique<TEntryPaths>(FWindow->vst());
  const TTreeNode* current = FRun.Current();
  std::string name = current ? PrintableName(FPaths->Of(current)) : std::string();
  return FittedLine(figures, name, FProgress.Columns());
}

void TConsolePort::ReadersNotStarted(int started, int wanted, const std::string& reason) {
  if (!FVerbose || FReadersNotStartedTold) return;
  FReadersNotStartedTold = true;
  FProgress.Clear();
  if (started == 0) {
    FIo.Err << "veltrane-cli: no reader thread could be started (" << reason
            << "); the files are read on the run's own thread\n";
  } else {
    FIo.Err << "veltrane-cli: " << started << " of " << wanted << " reader threads could be started (" << reason
            << "); the run goes on with them\n";
  }
}

int WithConsoleWindow(TCliStreams& io, const std::function<int(TMainWindow&, TConsolePort&)>& body) {
  TConsolePort port(io);
  try {
    TLocalDate dates;
    TMainWindow window(port, dates);
    port.Attach(window);
    // Nobody is there to answer for a list whose signature cannot be trusted.
    window.SetDistrustedLists(dlRefuse);
    try {
      window.FormCreate();
      return body(window, port);
    } catch (const TAssertionFailure& failure) {
      port.EndProgress();
      io.Err << failure.what() << "\n";
      return ExitInternalError;
    }
  } catch (const std::bad_alloc&) {
    // Told once the window and its tree are gone, and with them what they held.
    // Saves put a list in place whole or not at all, so every list stays as it was or as written.
    port.EndProgress();
    io.Err << "veltrane-cli: not enough memory to " << port.Doing() << "\n";
    return port.DoingCode();
  }
}
