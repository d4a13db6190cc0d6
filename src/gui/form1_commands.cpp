// The main window's own events and the commands that need more than the run
// control: activation, closing, drops and the two open dialogs.

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QWindow>

#include "gui/dropped_paths.h"
#include "gui/event_boundary.h"
#include "gui/focus_return.h"
#include "gui/form1.h"
#include "gui/form3.h"
#include "gui/run_caption.h"

namespace {

std::string PathOf(const QString& chosen) { return QFile::encodeName(chosen).toStdString(); }

}  // namespace

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Guarded([this] { FormActivate(); });
  // A window manager may keep a new window inactive (focus stealing prevention),
  // or there may be none. The command line is then taken once the window is on
  // screen, placed where the window manager put it, so the precheck window can
  // centre itself over it. Whichever comes first takes it.
  if (event->type() == QEvent::Show && !FWatchingExposure && windowHandle()) {
    FWatchingExposure = true;
    windowHandle()->installEventFilter(this);
  }
  return QMainWindow::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == menuBar() && event->type() == QEvent::KeyPress) {
    // Return or Space on "?", reached by F10 and the arrows, opens About.
    int key = static_cast<QKeyEvent*>(event)->key();
    QAction* about = findChild<QAction*>(QStringLiteral("About1"));
    if (menuBar()->activeAction() == about &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
      menuBar()->setActiveAction(nullptr);
      about->trigger();
      return true;
    }
  }
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    windowHandle()->removeEventFilter(this);
    // Not inside the exposure itself: the loading runs a modal window.
    QMetaObject::invokeMethod(this, Guard([this] { FormActivate(); }), Qt::QueuedConnection);
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::ReadOutBandClick(void (TMainWindow::*click)()) {
  // A run started by this click is over when the click returns, also when it
  // ends in an error box; a click during a run is over before the run is.
  struct TAfterwards {
    TForm1& Form;
    bool DuringRun;
    ~TAfterwards() {
      if (DuringRun && Form.FState.inStatus() == vsCalc) return;
      Form.FRunCaption->RunOver();
      Form.ShowCaption();
      Form.ShowFilterState();
    }
  } afterwards{*this, FState.inStatus() == vsCalc};
  (FState.*click)();
}

void TForm1::FormActivate() { FState.FormActivate(FCommandLine); }

void TForm1::closeEvent(QCloseEvent* event) {
  // A run in progress stops at its next look at the status; it is not saved.
  Guarded([this] { FState.FormCloseQuery(); });
  event->accept();
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
  if (!LocalPathsOf(event->mimeData()->urls()).empty()) event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
  std::vector<std::string> paths = LocalPathsOf(event->mimeData()->urls());
  if (paths.empty()) return;
  event->acceptProposedAction();
  // The loading runs once the drop has finished, so the program the files came
  // from is not kept waiting for it.
  QMetaObject::invokeMethod(this, Guard([this, paths = std::move(paths)] { FState.FilesDropped(paths); }),
                            Qt::QueuedConnection);
}

void TForm1::AlgorithmButtonClick(TAlgorithm button) {
  AfterwardsShowAlgorithmChoice([&] { FState.AlgorithmButtonPressed(button); });
}

void TForm1::AlgorithmMenuClick(TAlgorithm button) {
  // The menu has already toggled the item; the run control decides what stays.
  AfterwardsShowAlgorithmChoice([&] { FState.AlgorithmMenuChosen(button); });
}

void TForm1::AfterwardsShowAlgorithmChoice(const std::function<void()>& command) {
  // Also when the command ends in an error, the marks show what stands.
  struct TShown {
    TForm1& Form;
    ~TShown() {
      Form.ShowAlgorithmButtonDown(Form.FState.DownAlgButton());
      Form.ShowAlgorithmMenuChecked(Form.FState.CheckedAlgMenuItem());
    }
  } shown{*this};
  command();
}

void TForm1::menuOpenFoldClick() {
  if (!FState.CanAddPaths(ocOpenFold)) return;
  TFocusReturn focusBack(*this);
  QFileDialog dialog(this, QStringLiteral("Add a fold to:"));
  dialog.setObjectName(QStringLiteral("FoldBrowser"));
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  const std::string& lastFold = FState.LastFold();
  if (lastFold.empty()) {
    dialog.setDirectory(QDir::homePath());
  } else {
    QString last = QFile::decodeName(QByteArray::fromStdString(lastFold));
    dialog.setDirectory(QFileInfo(last).absolutePath());
    dialog.selectFile(last);
  }
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
  FState.OpenFoldChosen(PathOf(dialog.selectedFiles().constFirst()));
}

void TForm1::menuOpenFileClick() {
  if (!FState.CanAddPaths(ocOpenFile)) return;
  TFocusReturn focusBack(*this);
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  // "*" and not "*.*": here a name need not have a dot to be a file.
  dialog.setNameFilter(QStringLiteral("All Files (*)"));
  dialog.setFilter(dialog.filter() | QDir::Hidden | QDir::System);
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  dialog.setDirectory(FLastFileFolder.isEmpty() ? QDir::homePath() : FLastFileFolder);
  if (dialog.exec() != QDialog::Accepted) return;
  FLastFileFolder = dialog.directory().absolutePath();
  std::vector<std::string> paths;
  for (const QString& chosen : dialog.selectedFiles()) paths.push_back(PathOf(chosen));
  FState.OpenFilesChosen(paths);
}

void TForm1::About1Click() { ShowAboutWindow(*this); }
