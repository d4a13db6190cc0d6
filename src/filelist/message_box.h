#pragma once
// A question or notice to the user, with the platform's flag values for buttons
// and icon (0x30: exclamation icon, OK button; 0x40: information icon, OK button).
// Whatever shows the window implements it; tests record what was shown.

#include <string>

class TMessageBox {
 public:
  virtual ~TMessageBox() = default;
  // Returns the button pressed.
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
  // A notice that the system gave a reason for. The window shows the text as it
  // always reads; a console, where nothing else would tell the reason, adds it.
  virtual int ShowMessageBoxWithReason(const std::string& text, const std::string& caption, unsigned flags,
                                       const std::string& reason) {
    (void)reason;
    return ShowMessageBox(text, caption, flags);
  }
};
