/*
 * Builds the About dialog at fixed pixel positions and runs it modally over the main window
 * through ShowAboutWindow. The constructor lays out a white framed program icon, a centred mail
 * link to the programmer, a sunken rule, two captioned web links and a default OK button, then
 * centres the dialog on the main window. ShowAboutWindow sets the file-level pointer Form3 only
 * while exec runs, so a second opening in that time fails its Require check. A local guard object
 * clears the pointer on every way out of the function, an exception included.
 */
#include "gui/form3.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>

#include "filelist/assertion.h"
#include "gui/about_settings.h"
#include "gui/centring.h"
#include "gui/focus_return.h"
#include "gui/link_label.h"
#include "gui/program_icon.h"
#include "gui/window_font.h"

namespace {

// Points at the dialog on ShowAboutWindow's stack while it is open, and is null otherwise.
TForm3* Form3 = nullptr;

// Every placed label gets this height; only its width follows the text.
constexpr int LabelHeight = 13;

// Labels take the width of their text, as the window's labels always have.
template <typename TLabel>
TLabel* Placed(TLabel* label, const char* name, QPoint position) {
  label->setObjectName(QLatin1String(name));
  label->move(position);
  // The width comes from sizeHint, so it must be taken after the text and font are set.
  label->resize(label->sizeHint().width(), LabelHeight);
  return label;
}

TLinkLabel* WebLink(QWidget* parent, const char* name, const char* address, QPoint position) {
  auto* label = new TLinkLabel(QLatin1String(address), QUrl(QLatin1String(address)), parent);
  QPalette look = label->palette();
  // WindowText is the role a label draws its text with, so the link shows blue whatever the
  // dialog's palette holds.
  look.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(look);
  return Placed(label, name, position);
}

}  // namespace

TForm3::TForm3(QWidget& mainWindow)
    : QDialog(&mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form3"));
  setWindowTitle(QStringLiteral("About"));
  setFont(DesignFont(QStringLiteral("MS Sans Serif")));
  // The button face as the window's own colour: a background role would also
  // turn every label's text into button text and hide the links' blue.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  setPalette(face);
  setAutoFillBackground(true);
  setFixedSize(378, 171);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Box | QFrame::Plain);
  panel->setAutoFillBackground(true);
  QPalette white = panel->palette();
  white.setColor(QPalette::Window, Qt::white);
  panel->setPalette(white);
  panel->setGeometry(12, 12, 38, 38);
  auto* image = new QLabel(panel);
  image->setObjectName(QStringLiteral("Image1"));
  image->setGeometry(1 + 1, 1 + 1, 32, 32);  // inside the border and the margin
  image->setPixmap(ProgramIcon().pixmap(QSize(32, 32), devicePixelRatioF()));

  // The programmer's line keeps its centre whatever the name's length.
  auto* programmer = new TLinkLabel(QStringLiteral("Programmer: ") + QString::fromUtf8(AboutProgrammer),
                                    QUrl(QStringLiteral("mailto:") + QLatin1String(AboutEmail)), this);
  programmer->setAlignment(Qt::AlignCenter);
  Placed(programmer, "Label2", QPoint(135, 37));
  // Centres the label on the 107-pixel span that starts at x 135, whose middle is 135 + 53 = 188;
  // a label 80 wide moves to 188 - 40 = 148.
  programmer->move(135 + 107 / 2 - programmer->width() / 2, 37);

  auto* bevel = new QFrame(this);
  bevel->setObjectName(QStringLiteral("Bevel1"));
  bevel->setFrameStyle(QFrame::HLine | QFrame::Sunken);
  bevel->setGeometry(66, 56, 297, 2);

  Placed(new QLabel(QStringLiteral("The hash routines use in this software:"), this), "Label4", QPoint(98, 66));
  WebLink(this, "Label5", AboutHashRoutinesUrl, QPoint(98, 81));
  Placed(new QLabel(QStringLiteral("The tree control use in this software:"), this), "Label6", QPoint(98, 95));
  WebLink(this, "Label7", AboutTreeControlUrl, QPoint(98, 110));

  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setObjectName(QStringLiteral("Button1"));
  ok->setGeometry(160, 135, 75, 25);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  // Runs last, once the fixed size is set, so centring uses the dialog's final size.
  PlaceCentred(*this, mainWindow);
}

void TForm3::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Beeps for the show that exec requests; show events the window system sends, such as on
  // restoring the window, are spontaneous and stay silent.
  if (!event->spontaneous()) QApplication::beep();
}

void ShowAboutWindow(QWidget& mainWindow) {
  // A second call while the window is open fails here instead of opening another dialog.
  Require(Form3 == nullptr, "Unit3", 55);
  // Declared before the form, so it is destroyed after the form, once the dialog is gone.
  TFocusReturn focusBack(mainWindow);
  TForm3 form(mainWindow);
  Form3 = &form;
  struct TClosed {
    // Runs on a normal return and when exec throws, so the pointer never outlives the form.
    ~TClosed() { Form3 = nullptr; }
  } closed;
  // Blocks until the dialog closes; since reject calls accept, every way of closing ends as
  // accepted.
  form.exec();
}
