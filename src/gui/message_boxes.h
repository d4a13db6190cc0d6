#pragma once
// Every question and notice of the program: a modal box owned by the main
// window and placed centred over it before it is first drawn.

#include <QMessageBox>
#include <string_view>

#include "filelist/message_box.h"

struct TButtonCaptions;

// A box's text as it is shown: texts carry paths as the file system gives
// them, so each line is escaped as a terminal gets it; bytes that are no UTF-8
// show as what they are and no control reorders or hides a name. The lines
// themselves stay, and "\r\n" breaks a line as on the platform the texts were
// written for.
QString ShownText(std::string_view text);

// The box itself; it places itself once it knows its own size.
class TCentredMessageBox final : public QMessageBox {
  Q_OBJECT

 public:
  // `flags` are the platform's message box flags: the buttons in the low four
  // bits (0 OK, 1 OK and Cancel, 3 Yes, No and Cancel, 4 Yes and No) and the icon
  // in the next four (0x10 stop, 0x20 question, 0x30 exclamation, 0x40 information).
  TCentredMessageBox(QWidget& owner, const QString& text, const QString& caption, unsigned flags);

  // Words for the buttons in place of their usual ones, where given.
  void SetCaptions(const TButtonCaptions& buttons);

  // The platform's result for the button pressed: IDOK 1, IDCANCEL 2, IDYES 6,
  // IDNO 7; 0 when the box was closed without one.
  int Result() const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget& FOwner;
};

class TCentredMessageBoxes final : public TMessageBox {
 public:
  explicit TCentredMessageBoxes(QWidget& owner) : FOwner(owner) {}

  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override;
  int ShowQuestion(const std::string& text, const std::string& caption, unsigned flags, const TButtonCaptions& buttons);

 private:
  QWidget& FOwner;
};
