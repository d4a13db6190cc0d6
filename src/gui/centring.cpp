#include "gui/centring.h"

#include <QWidget>

QPoint CentredOrigin(const QRect& owner, const QSize& own) {
  return {owner.left() + (owner.width() - own.width()) / 2, owner.top() + (owner.height() - own.height()) / 2};
}

QSize OuterSize(const QWidget& window, const QWidget& framed) {
  if (window.windowFlags() & Qt::FramelessWindowHint) return window.size();
  QSize frame = framed.frameGeometry().size() - framed.geometry().size();
  return window.size() + frame;
}

void PlaceCentred(QWidget& window, const QWidget& owner) {
  QPoint frame = CentredOrigin(owner.frameGeometry(), OuterSize(window, owner));
  // Before the window exists on the platform, Qt takes the point as the
  // frame's and keeps it so once the frame is known.
  if (!window.testAttribute(Qt::WA_WState_Created)) {
    window.move(frame);
    return;
  }
  // Afterwards move() places the client area inside the frame Qt knows of, and
  // some platforms tell a window's frame only once it is on screen; until then
  // it is taken to be the owner's.
  QPoint known = window.geometry().topLeft() - window.frameGeometry().topLeft();
  QPoint inside = known;
  if (known.isNull() && !(window.windowFlags() & Qt::FramelessWindowHint)) {
    inside = owner.geometry().topLeft() - owner.frameGeometry().topLeft();
  }
  window.move(frame + inside - known);
}
