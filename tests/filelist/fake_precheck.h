#pragma once
// A scripted precheck window: records what the scan shows, and lets a test act
// during a pump as a user would (press Abort, be slow).

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fake_message_box.h"
#include "filelist/precheck_view.h"

class TFakePrecheck final : public TPrecheckView {
 public:
  void PumpEvents() override;
  void SetProgress(int position, int maximum) override;
  void ShowFound(std::int32_t folds, std::int32_t files) override { Found.emplace_back(folds, files); }
  bool Aborted() const override { return FAborted; }
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

  void Abort() { FAborted = true; }

  std::function<void(TFakePrecheck&)> OnPump;
  std::vector<TShownMessage> Messages;
  std::vector<int> Positions;
  std::vector<std::pair<std::int32_t, std::int32_t>> Found;  // folders, files
  int Pumps = 0;
  int Maximum = 0;

 private:
  bool FAborted = false;
};
