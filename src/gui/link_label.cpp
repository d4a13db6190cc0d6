/*
 * Makes a label act as a link: the pointing-hand cursor is set once, the font's underline is
 * turned on when the mouse enters and off when it leaves, and a left-button release inside the
 * label's rectangle passes the stored address to the desktop services.
 */
#include "gui/link_label.h"

#include <QDesktopServices>
#include <QMouseEvent>

TLinkLabel::TLinkLabel(const QString& text, QUrl target, QWidget* parent)
    : QLabel(text, parent), FTarget(std::move(target)) {
  setCursor(Qt::PointingHandCursor);
}

void TLinkLabel::SetUnderline(bool underline) {
  QFont look = font();
  look.setUnderline(underline);
  setFont(look);
}

void TLinkLabel::enterEvent(QEnterEvent* event) {
  SetUnderline(true);
  QLabel::enterEvent(event);
}

void TLinkLabel::leaveEvent(QEvent* event) {
  SetUnderline(false);
  QLabel::leaveEvent(event);
}

void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
  // Whether a mail program or browser could be started is not looked at.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
    QDesktopServices::openUrl(FTarget);
  }
  // Passed on in every case, so the label's own release handling still runs.
  QLabel::mouseReleaseEvent(event);
}
