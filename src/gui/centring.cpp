/*
 * Computes where an owned window's frame goes so that its outer bounds centre on the owner's
 * frame.
 */
#include "gui/centring.h"

#include <QWidget>

QPoint CentredOrigin(const QRect& owner, const QSize& own) {
  return {owner.left() + (owner.width() - own.width()) / 2, owner.top() + (owner.height() - own.height()) / 2};
}

QSize OuterSize(const QWidget& window, const QWidget& framed) {
  // Frameless windows add no frame. Otherwise the owner's frame thickness is taken for the window
  // too.
  if (window.windowFlags() & Qt::FramelessWindowHint) return window.size();
  QSize frame = framed.frameGeometry().size() - framed.geometry().size();
  return window.size() + frame;
}

void PlaceCentred(QWidget& window, const QWidget& owner) {
  // A top-level widget's position is that of its frame.
  window.move(CentredOrigin(owner.frameGeometry(), OuterSize(window, owner)));
}
