/*
 * The constructor records the window active at that moment, or the owner's window, and the focused
 * control only if it lies in that window. The destructor re-activates that window and restores the
 * focus. QPointer turns either to null if the widget is deleted meanwhile.
 */
#include "gui/focus_return.h"

#include <QApplication>

TFocusReturn::TFocusReturn(QWidget& owner) {
  QWidget* active = QApplication::activeWindow();
  FWindow = active ? active : owner.window();
  QWidget* focus = QApplication::focusWidget();
  if (focus && focus->window() == FWindow) FFocus = focus;
}

TFocusReturn::~TFocusReturn() {
  if (!FWindow || !FWindow->isVisible()) return;
  // A modal window opened meanwhile and still shown keeps the keys.
  QWidget* modal = QApplication::activeModalWidget();
  // The window itself being the modal one does not stop the re-activation.
  if (modal && modal != FWindow) return;
  FWindow->raise();
  FWindow->activateWindow();
  if (FFocus && FFocus->isVisible() && FFocus->isEnabled()) FFocus->setFocus(Qt::ActiveWindowFocusReason);
}
