#pragma once
// Gives the keys back when a modal window closes. Window managers do not always
// re-activate the window under a closed dialog (openbox often leaves no window
// active), and then no key reaches the program until it is clicked. Made just
// before a dialog, box or the precheck window is shown; on leaving scope it
// activates the window that was active then and gives the focus back to the
// control that had it.

#include <QPointer>
#include <QWidget>

class TFocusReturn final {
 public:
  // `owner`'s window is the one re-activated when no window was active.
  explicit TFocusReturn(QWidget& owner);
  ~TFocusReturn();
  TFocusReturn(const TFocusReturn&) = delete;
  TFocusReturn& operator=(const TFocusReturn&) = delete;

 private:
  QPointer<QWidget> FWindow;
  QPointer<QWidget> FFocus;
};
