#pragma once
// What the loaders need of the precheck window that is shown while paths are
// loaded: a progress bar, the Abort button's flag, pumping, and notices to the
// user. The run control's window port implements it.

#include <cstdint>

#include "filelist/event_pump.h"
#include "filelist/message_box.h"

class TPrecheckView : public TEventPump, public TMessageBox {
 public:
  virtual void SetProgress(int position, int maximum) = 0;
  // How many folders and files a folder scan has met so far below the root it
  // adds; sent after every entry, for a window that shows it.
  virtual void ShowFound(std::int32_t folds, std::int32_t files) { (void)folds, (void)files; }
  virtual bool Aborted() const = 0;
};
