#pragma once
// The main window with no screen: a run driven by code rather than a person
// (an update's digests, a benchmark) shows nothing, answers every message box
// with OK and loads at once. Whoever needs more overrides what it needs.

#include "app/main_window_port.h"

class TUnseenWindowPort : public TMainWindowPort {
 public:
  int ShowMessageBox(const std::string&, const std::string&, unsigned) override { return IDOK; }
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return false; }
  void BringToFront() override {}
  void SetTreeLook(bool, int) override {}
  void ShowPrecheckWindow(const std::function<void()>& load) override { load(); }
  void AcceptDroppedFiles(bool) override {}
  void SetAlgorithmButtonsCanDone(bool) override {}
  void ShowAlgorithmButtonDown(TAlgChoice) override {}
  void ShowAlgorithmMenuChecked(TAlgChoice) override {}
  void ShowReadOut(TReadOut, const std::string&) override {}
  void ShowFilterBar(TPresentResults) override {}
  void SetTreeColor(std::uint32_t) override {}
  void RepaintNode(const TTreeNode*) override {}
  std::string DecimalSeparator() const override { return "."; }
};
