#include "fake_precheck.h"

#include <algorithm>

void TFakePrecheck::PumpEvents() {
  ++Pumps;
  if (FPumpsBeforeAbort >= 0 && Pumps >= FPumpsBeforeAbort) FAborted = true;
}

void TFakePrecheck::SetProgress(int position, int maximum) {
  Positions.push_back(position);
  HighestMaximum = std::max(HighestMaximum, maximum);
}

int TFakePrecheck::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  Messages.push_back({text, caption, flags});
  return 1;  // OK
}
