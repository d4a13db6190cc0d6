/*
 * Records each message box and answers it with OK.
 */
#include "fake_message_box.h"

int TFakeMessageBox::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  Messages.push_back({text, caption, flags});
  return 1;  // OK
}
