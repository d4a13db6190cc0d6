#pragma once
// A window port for tests: answers questions from a queue, records every
// message box, read-out and visible change, and lets a test act during a pump
// as a user would (press Stop, Abort, drop files, delete a file).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/main_window_port.h"
#include "fake_message_box.h"

class TScriptedPort final : public TMainWindowPort {
 public:
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  // Recorded as its message, answered from Answers; its button words go to Buttons.
  int ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                   const TButtonCaptions& buttons) override;
  void PumpEvents() override;
  void SetProgress(int position, int maximum) override;
  bool Aborted() const override { return FAborted; }
  void BringToFront() override {}
  void SetTreeLook(bool showTreeLines, int indent) override;
  void ShowPrecheckWindow(const std::function<void()>& load) override;
  void AcceptDroppedFiles(bool accept) override { AcceptsDrops = accept; }
  void SetAlgorithmButtonsCanDone(bool canDone) override { CanDone = canDone; }
  void ShowAlgorithmButtonDown(TAlgChoice button) override { ButtonDown = button; }
  void ShowAlgorithmMenuChecked(TAlgChoice item) override { MenuChecked = item; }
  void ShowReadOut(TReadOut panel, const std::string& text) override;
  void ShowFilterBar(TPresentResults present) override { FilterBar = present; }
  void SetTreeColor(std::uint32_t colour) override { TreeColor = colour; }
  void RepaintNode(const TTreeNode* node) override;
  std::string DecimalSeparator() const override { return Separator; }
  void HashListWritten(const std::string& listPath) override;
  void FileChangedWhileRead(const TTreeNode* node) override;
  void FileSizeNotItsLength(const TTreeNode* node) override;
  TAlgChoice AskListAlgorithm(const std::string& text, const std::vector<TAlgorithm>& choices) override;
  void ShowNewEntries(std::int32_t folds, std::int32_t files) override { NewEntries = {folds, files}; }

  // Presses Abort in the precheck window that is shown.
  void Abort() { FAborted = true; }
  // The texts of every message shown, in order.
  std::vector<std::string> Texts() const;

  // The script.
  std::deque<int> Answers;                                // for questions; an unexpected question fails the test
  std::deque<TAlgChoice> AlgorithmAnswers;                // for AskListAlgorithm, likewise
  std::vector<std::vector<TAlgorithm>> AlgorithmChoices;  // offered by each question
  std::function<void()> OnPump;
  std::string Separator = ".";

  // What was shown.
  std::vector<TShownMessage> Messages;
  std::vector<TButtonCaptions> Buttons;  // the words of each question that gave its buttons some
  std::map<TReadOut, std::string> ReadOuts;
  std::vector<std::string> Percents;  // every text written to Percent
  std::vector<std::string> ListsWritten;
  std::vector<std::string> AlgorithmQuestions;
  std::vector<std::string> ChangedWhileRead;  // Names of the files
  std::vector<std::string> WrongSize;         // likewise
  // Repaints, Percent texts and lists written, in order: "repaint NAME PROGRESS",
  // "percent TEXT", "list PATH".
  std::vector<std::string> Log;
  // The window's tree, where a repaint reads how far a file has been read.
  const TFileTree* Tree = nullptr;
  bool AcceptsDrops = false;
  bool CanDone = true;
  TAlgChoice ButtonDown;
  TAlgChoice MenuChecked;
  TPresentResults FilterBar = 0xFF;
  std::uint32_t TreeColor = 0;
  std::pair<std::int32_t, std::int32_t> NewEntries{0, 0};  // folds, files
  bool TreeLines = true;
  int Indent = -1;
  int Pumps = 0;
  int PrecheckShows = 0;
  bool PrecheckOpen = false;

 private:
  bool FAborted = false;
};
