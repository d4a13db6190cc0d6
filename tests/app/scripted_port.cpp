#include "scripted_port.h"

#include <gtest/gtest.h>

#include "filelist/tree.h"

int TScriptedPort::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  Messages.push_back({text, caption, flags});
  if ((flags & 0x0F) == 0) return IDOK;  // a notice: its one button
  if (Answers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return IDNO;
  }
  int answer = Answers.front();
  Answers.pop_front();
  return answer;
}

int TScriptedPort::ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                                const TButtonCaptions& buttons) {
  Buttons.push_back(buttons);
  return ShowMessageBox(text, caption, flags);
}

void TScriptedPort::PumpEvents() {
  ++Pumps;
  if (OnPump) OnPump();
}

void TScriptedPort::SetProgress(int, int) { EXPECT_TRUE(PrecheckOpen) << "progress without a precheck window"; }

void TScriptedPort::SetTreeLook(bool showTreeLines, int indent) {
  TreeLines = showTreeLines;
  Indent = indent;
}

void TScriptedPort::ShowPrecheckWindow(const std::function<void()>& load) {
  EXPECT_FALSE(PrecheckOpen) << "a second precheck window";
  ++PrecheckShows;
  FAborted = false;
  PrecheckOpen = true;
  struct TClose {
    bool& Open;
    ~TClose() { Open = false; }
  } close{PrecheckOpen};
  load();
}

void TScriptedPort::ShowReadOut(TReadOut panel, const std::string& text) {
  ReadOuts[panel] = text;
  if (panel != roPercent) return;
  Percents.push_back(text);
  Log.push_back("percent " + text);
}

void TScriptedPort::RepaintNode(const TTreeNode* node) {
  Log.push_back("repaint " + node->Data.Name + " " + std::to_string(Tree ? Tree->ProgressOf(node) : -1));
}

void TScriptedPort::HashListWritten(const std::string& listPath) {
  ListsWritten.push_back(listPath);
  Log.push_back("list " + listPath);
}

void TScriptedPort::FileChangedWhileRead(const TTreeNode* node) { ChangedWhileRead.push_back(node->Data.Name); }

void TScriptedPort::FileSizeNotItsLength(const TTreeNode* node) { WrongSize.push_back(node->Data.Name); }

std::vector<std::string> TScriptedPort::Texts() const {
  std::vector<std::string> texts;
  for (const TShownMessage& message : Messages) texts.push_back(message.Text);
  return texts;
}

TAlgChoice TScriptedPort::AskListAlgorithm(const std::string& text, const std::vector<TAlgorithm>& choices) {
  AlgorithmQuestions.push_back(text);
  AlgorithmChoices.push_back(choices);
  if (AlgorithmAnswers.empty()) {
    ADD_FAILURE() << "unexpected algorithm question: " << text;
    return std::nullopt;
  }
  TAlgChoice answer = AlgorithmAnswers.front();
  AlgorithmAnswers.pop_front();
  return answer;
}
