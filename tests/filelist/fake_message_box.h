#pragma once
// Records every message box a test provokes and answers each with OK.

#include <string>
#include <vector>

#include "filelist/message_box.h"

struct TShownMessage {
  std::string Text;
  std::string Caption;
  unsigned Flags;
};

class TFakeMessageBox final : public TMessageBox {
 public:
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;

  std::vector<TShownMessage> Messages;
};
