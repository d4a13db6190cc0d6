/*
 * Counts each pump before OnPump runs, so a script sees its own pump's number.
 */
#include "fake_precheck.h"

void TFakePrecheck::PumpEvents() {
  ++Pumps;
  if (OnPump) OnPump(*this);
}

void TFakePrecheck::SetProgress(int position, int maximum) {
  Positions.push_back(position);
  Maximum = maximum;
}

int TFakePrecheck::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  Messages.push_back({text, caption, flags});
  return 1;  // OK
}
