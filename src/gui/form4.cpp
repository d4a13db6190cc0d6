#include "gui/form4.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>

#include "gui/centring.h"
#include "gui/window_font.h"

TForm4::TForm4(QWidget& mainWindow, std::function<void()> load, TNow now)
    : QDialog(&mainWindow, Qt::Dialog | Qt::FramelessWindowHint), FLoad(std::move(load)), FNow(now) {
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

namespace {

constexpr auto PumpInterval = std::chrono::milliseconds(40);
// However quick the entries, Abort is seen after this many of them.
constexpr int MostSkippedPumps = 256;

QString Counted(std::int32_t count, const char* one, const char* many) {
  return QLocale().toString(count) + QLatin1Char(' ') + QLatin1String(count == 1 ? one : many);
}

}  // namespace

void TForm4::SetProgress(int position, int maximum) {
  FPosition = position;
  FMaximum = maximum;
}

void TForm4::ShowFound(std::int32_t folds, std::int32_t files) {
  FFoundFolds = folds;
  FFoundFiles = files;
}

bool TForm4::PumpDue() {
  TPaceClock::time_point now = FNow();
  if (now - FLastPump < PumpInterval && ++FSkippedPumps < MostSkippedPumps) return false;
  FLastPump = now;
  FSkippedPumps = 0;
  FProgressBar1->setRange(0, FMaximum);
  FProgressBar1->setValue(FPosition);
  if (FFoundFolds >= 0) {
    FProgressBar1->setFormat(Counted(FFoundFolds, "folder", "folders") + QStringLiteral(", ") +
                             Counted(FFoundFiles, "file", "files"));
    FProgressBar1->setTextVisible(true);
  }
  return true;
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
