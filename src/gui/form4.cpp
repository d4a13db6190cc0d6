#include "gui/form4.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

#include "gui/centring.h"
#include "gui/window_font.h"

TForm4::TForm4(QWidget& mainWindow, std::function<void()> load)
    : QDialog(&mainWindow, Qt::Dialog | Qt::FramelessWindowHint), FLoad(std::move(load)) {
  setObjectName(QStringLiteral("Form4"));
  setFont(WindowFont());
  setModal(true);
  setFixedSize(320, 50);

  auto* panel = new QFrame(this);
  panel->setObjectName(QStringLiteral("Panel1"));
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setGeometry(0, 0, 320, 50);

  auto* label = new QLabel(QStringLiteral("Checking files attribuites:"), panel);
  label->setObjectName(QStringLiteral("Label1"));
  label->move(6, 6);
  label->adjustSize();

  FProgressBar1 = new QProgressBar(panel);
  FProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
  FProgressBar1->setGeometry(6, 26, 309, 15);
  FProgressBar1->setTextVisible(false);
  FProgressBar1->setValue(0);

  auto* abort = new QPushButton(QStringLiteral("Abort"), panel);
  abort->setObjectName(QStringLiteral("Button1"));
  abort->setGeometry(210, 4, 103, 18);
  abort->setAutoDefault(false);
  connect(abort, &QPushButton::clicked, this, [this] { Button1Click(); });

  PlaceCentred(*this, mainWindow);
}

void TForm4::SetProgress(int position, int maximum) {
  FProgressBar1->setRange(0, maximum);
  FProgressBar1->setValue(position);
}

void TForm4::ShowModalAndLoad() {
  exec();
  if (FFailure) std::rethrow_exception(FFailure);
}

void TForm4::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The loading starts as soon as the shown window gets its first turn in the
  // event loop, whether or not a window manager has activated it yet: without
  // one the window would never be activated, and the program would wait forever.
  if (!FActivated) {
    FActivated = true;
    QMetaObject::invokeMethod(
        this, [this] { FormActivate(); }, Qt::QueuedConnection);
  }
}

void TForm4::FormActivate() {
  raise();
  activateWindow();
  QCoreApplication::processEvents();
  try {
    FLoad();
  } catch (...) {
    FFailure = std::current_exception();
  }
  FLoaded = true;
  // Closed by a queued call, as a posted close request would: the loading's own
  // last pump has run, and the modal loop ends on its next turn.
  QMetaObject::invokeMethod(this, &QDialog::accept, Qt::QueuedConnection);
}

void TForm4::reject() {
  if (FLoaded) QDialog::reject();
}

void TForm4::closeEvent(QCloseEvent* event) {
  if (FLoaded) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}
