/*
 * Shows the program's message boxes with Qt. The platform's numeric flags become Qt buttons, an
 * icon and a default button, and the pressed button becomes the platform's result code again.
 * TCentredMessageBoxes builds one box per call, sets its words, runs it modally and returns its
 * Result; the box centres itself over its owner when it is first shown.
 */
#include "gui/message_boxes.h"

#include <QAbstractButton>
#include <QShowEvent>
#include <string_view>
#include <utility>

#include "app/main_window_port.h"
#include "filelist/escaped_name.h"
#include "gui/centring.h"
#include "gui/focus_return.h"

namespace {

QMessageBox::StandardButtons ButtonsOf(unsigned flags) {
  // Only the low four bits pick the buttons; any value other than 1, 3 and 4 gives OK alone.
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

// The button that leaves things as they are, for a question that makes it the default.
QMessageBox::StandardButton SecondButtonOf(unsigned flags) {
  switch (flags & 0x0F) {
    case 1:
      return QMessageBox::Cancel;
    case 3:
    case 4:
      return QMessageBox::No;
    default:
      return QMessageBox::NoButton;
  }
}

QMessageBox::Icon IconOf(unsigned flags) {
  // Example: flags 0x24 give Yes and No with the question icon.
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

}  // namespace

QString ShownText(std::string_view text) {
  std::string shown;
  for (std::size_t at = 0;;) {
    std::size_t end = text.find('\n', at);
    // When no newline is left, the npos length takes the rest of the text as the last line. A '\r'
    // is dropped only before a newline, so "a\r\nb" shows as "a" and "b" on two lines.
    std::string_view line = text.substr(at, end == std::string_view::npos ? end : end - at);
    if (end != std::string_view::npos && line.ends_with('\r')) line.remove_suffix(1);
    shown += EscapedName(line, neTerminal);
    if (end == std::string_view::npos) break;
    shown += '\n';
    at = end + 1;
  }
  return QString::fromStdString(shown);
}

TCentredMessageBox::TCentredMessageBox(QWidget& owner, const QString& text, const QString& caption, unsigned flags)
    : QMessageBox(IconOf(flags), caption, text, ButtonsOf(flags), &owner), FOwner(owner) {
  setObjectName(QStringLiteral("MessageBox"));
  // Plain text, so escaped paths are never read as markup.
  setTextFormat(Qt::PlainText);
  if (flags & SecondIsDefault) setDefaultButton(SecondButtonOf(flags));
}

void TCentredMessageBox::SetCaptions(const TButtonCaptions& buttons) {
  // The buttons stay the platform's, so Escape still means Cancel and the
  // result is still the button's.
  const std::pair<QMessageBox::StandardButton, const std::string&> worded[] = {{QMessageBox::Ok, buttons.Ok},
                                                                               {QMessageBox::Cancel, buttons.Cancel},
                                                                               {QMessageBox::Yes, buttons.Yes},
                                                                               {QMessageBox::No, buttons.No}};
  for (const auto& [which, words] : worded) {
    // A box lacks any button its flags did not ask for, and an empty caption leaves the button's
    // usual word.
    if (QAbstractButton* shown = button(which); shown && !words.empty()) shown->setText(QString::fromStdString(words));
  }
}

void TCentredMessageBox::showEvent(QShowEvent* event) {
  // The box has its final size only now, and is not on screen yet.
  QMessageBox::showEvent(event);
  // Spontaneous show events come from the window system, such as a restore, so only the program's
  // own show moves the box.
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
      // A missing or non-standard clicked button gives NoButton and lands here.
      return 0;
  }
}

int TCentredMessageBoxes::ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) {
  return ShowQuestion(text, caption, flags, {});
}

int TCentredMessageBoxes::ShowQuestion(const std::string& text, const std::string& caption, unsigned flags,
                                       const TButtonCaptions& buttons) {
  // focusBack lives until the box has closed, spanning the whole modal exec.
  TFocusReturn focusBack(FOwner);
  TCentredMessageBox box(FOwner, ShownText(text), ShownText(caption), flags);
  box.SetCaptions(buttons);
  box.exec();
  return box.Result();
}
