#pragma once
// What the folder scan needs of the precheck window that is shown while paths
// are loaded: a busy indicator, the Abort button's flag, pumping, and notices
// to the user. The run control's window port implements it.

#include <string>

#include "filelist/event_pump.h"

class TPrecheckView : public TEventPump {
public:
  virtual void SetProgress(int position, int maximum) = 0;
  virtual bool Aborted() const = 0;
  // Shows a message box with the platform's flag values (0x40: information icon,
  // OK button) and returns the button pressed.
  virtual int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) = 0;
};
