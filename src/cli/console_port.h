#pragma once
// The main window's run control on a terminal: what the window would show in a
// message box goes to standard error as "Caption: text", a question is answered
// No, and a progress line is drawn while a person watches.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/entry_path.h"
#include "app/main_window_port.h"
#include "app/run/run_watch.h"
#include "command.h"
#include "progress_line.h"

class TMainWindow;

class TConsolePort final : public TMainWindowPort {
 public:
  explicit TConsolePort(TCliStreams& io);

  // The window whose counts the progress line shows.
  void Attach(const TMainWindow& window) { FWindow = &window; }
  // Every message box shown so far; each tells of something left undone.
  int MessagesShown() const { return FMessagesShown; }
  const std::vector<std::string>& ListsWritten() const { return FListsWritten; }
  void EndProgress() { FProgress.Clear(); }
  // Whether --verbose asked for what the run makes of the readers.
  void SetVerbose(bool verbose) { FVerbose = verbose; }
  // What the command does from now on, as "not enough memory to ..." tells it
  // should memory run out, and the exit status that then goes with it.
  void SetDoing(std::string what, int code) {
    FDoing = std::move(what);
    FDoingCode = code;
  }
  const std::string& Doing() const { return FDoing; }
  int DoingCode() const { return FDoingCode; }

  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  int ShowMessageBoxWithReason(const std::string& text, const std::string& caption, unsigned flags,
                               const std::string& reason) override {
    return ShowMessageBox(text + " (" + reason + ")", caption, flags);
  }
  void PumpEvents() override;
  void SetProgress(int, int) override {}
  bool Aborted() const override { return false; }
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}
  void ShowPrecheckWindow(const std::function<void()>& load) override;
  void AcceptDroppedFiles(bool) override {}
  void SetAlgorithmButtonsCanDone(bool) override {}
  void ShowAlgorithmButtonDown(TAlgChoice) override {}
  void ShowAlgorithmMenuChecked(TAlgChoice) override {}
  void ShowReadOut(TReadOut panel, const std::string& text) override;
  void ShowFilterBar(TPresentResults) override {}
  void SetTreeColor(std::uint32_t) override {}
  void RepaintNode(const TTreeNode* node) override;
  std::string DecimalSeparator() const override { return FDecimalSeparator; }
  void HashListWritten(const std::string& listPath) override { FListsWritten.push_back(listPath); }
  void FileChangedWhileRead(const TTreeNode* node) override { FWhyUnreadable[node] = " (changed while it was read)"; }
  void ReadersNotStarted(int started, int wanted, const std::string& reason) override;
  void FileSizeNotItsLength(const TTreeNode* node) override {
    FWhyUnreadable[node] = " (its size is not the length that reading it gives)";
  }
  // What an unreadable file's line adds to tell why, when the run knows more.
  std::string_view WhyUnreadable(const TTreeNode* node) const {
    auto why = FWhyUnreadable.find(node);
    return why != FWhyUnreadable.end() ? why->second : "";
  }

 private:
  std::string ProgressText() const;

  TCliStreams& FIo;
  const TMainWindow* FWindow = nullptr;
  std::string FDecimalSeparator;
  int FMessagesShown = 0;
  std::vector<std::string> FListsWritten;
  std::map<const TTreeNode*, std::string_view> FWhyUnreadable;
  TProgressLine FProgress;
  bool FLoading = false;
  std::string FFilesTotal = "0";
  // The run's bytes, followed through the current node and its file's progress.
  bool FRunStarted = false;
  TRunWatch FRun;
  bool FVerbose = false;
  bool FReadersNotStartedTold = false;
  std::string FDoing = "go on";
  int FDoingCode = ExitProblem;
  // The current file's path, found from the one before it.
  mutable std::unique_ptr<TEntryPaths> FPaths;
};

// Runs `body` on a fresh main window shown on the console. An internal error
// ends it with its report on standard error and ExitInternalError; memory
// running out ends it with "not enough memory to" what the port says it is
// doing, and that doing's exit status.
int WithConsoleWindow(TCliStreams& io, const std::function<int(TMainWindow&, TConsolePort&)>& body);
