#include "gui/message_boxes.h"

#include <QFile>
#include <QShowEvent>

#include "app/main_window_port.h"
#include "gui/centring.h"

namespace {

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  switch (flags & 0x0F) {
    case 1:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case 3:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case 4:
      return QMessageBox::Yes | QMessageBox::No;
    default:
      return QMessageBox::Ok;
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  switch (flags & 0xF0) {
    case 0x10:
      return QMessageBox::Critical;
    case 0x20:
      return QMessageBox::Question;
    case 0x30:
      return QMessageBox::Warning;
    case 0x40:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Texts carry paths as the file system gives them; anything not valid in the
// locale's encoding shows as a replacement character rather than being lost.
QString Shown(const std::string& text) { return QFile::decodeName(QByteArray::fromStdString(text)); }

}  // namespace

TCentredMessageBox::TCentredMessageBox(QWidget& owner, const QString& text, const QString& caption, unsigned flags)
    : QMessageBox(IconOf(flags), caption, text, ButtonsOf(flags), &owner), FOwner(owner) {
  setObjectName(QStringLiteral("MessageBox"));
  setTextFormat(Qt::PlainText);
}

void TCentredMessageBox::showEvent(QShowEvent* event) {
  // The box has its final size only now, and is not on screen yet.
  QMessageBox::showEvent(event);
  if (!event->spontaneous()) PlaceCentred(*this, FOwner);
}

int TCentredMessageBox::Result() const {
  switch (standardButton(clickedButton())) {
    case QMessageBox::Ok:
      return IDOK;
    case QMessageBox::Cancel:
      return IDCANCEL;
    case QMessageBox::Yes:
      return IDYES;
    case QMessageBox::No:
      return IDNO;
    default:
      return 0;
  }
}

int TCentredMessageBoxes::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  // "\r\n" breaks a line on the platform the texts were written for.
  QString shown = Shown(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  TCentredMessageBox box(FOwner, shown, Shown(caption), flags);
  box.exec();
  return box.Result();
}
