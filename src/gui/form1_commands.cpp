// The main window's own events and the commands that need more than the run
// control: activation, closing, drops and the two open dialogs.

#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>

#include "gui/dropped_paths.h"
#include "gui/form1.h"
#include "gui/form3.h"

namespace {

std::string PathOf(const QString& chosen) { return QFile::encodeName(chosen).toStdString(); }

}  // namespace

bool TForm1::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(event);
}

void TForm1::FormActivate() { FState.FormActivate(FCommandLine); }

void TForm1::closeEvent(QCloseEvent* event) {
  // A run in progress stops at its next look at the status; it is not saved.
  FState.FormCloseQuery();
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
  QMetaObject::invokeMethod(
      this, [this, paths = std::move(paths)] { FState.FilesDropped(paths); }, Qt::QueuedConnection);
}

void TForm1::AlgorithmButtonClick(TAlgButton button) {
  struct TShown {
    TForm1& Form;
    ~TShown() { Form.ShowAlgorithmChoice(); }
  } shown{*this};
  FState.AlgorithmButtonPressed(button);
}

void TForm1::AlgorithmMenuClick(TAlgButton button) {
  // The menu has already toggled the item; the run control decides what stays.
  struct TShown {
    TForm1& Form;
    ~TShown() { Form.ShowAlgorithmChoice(); }
  } shown{*this};
  FState.AlgorithmMenuChosen(button);
}

void TForm1::ShowAlgorithmChoice() {
  ShowAlgorithmButtonDown(FState.DownAlgButton());
  ShowAlgorithmMenuChecked(FState.CheckedAlgMenuItem());
}

void TForm1::menuOpenFoldClick() {
  if (!FState.CanAddPaths(ocOpenFold)) return;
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
  QFileDialog dialog(this);
  dialog.setObjectName(QStringLiteral("OpenDialog1"));
  dialog.setFileMode(QFileDialog::ExistingFiles);
  // "*" and not "*.*": here a name need not have a dot to be a file.
  dialog.setNameFilter(QStringLiteral("All Files (*)"));
  dialog.setFilter(dialog.filter() | QDir::Hidden | QDir::System);
  dialog.setOption(QFileDialog::DontResolveSymlinks);
  if (dialog.exec() != QDialog::Accepted) return;
  std::vector<std::string> paths;
  for (const QString& chosen : dialog.selectedFiles()) paths.push_back(PathOf(chosen));
  FState.OpenFilesChosen(paths);
}

void TForm1::About1Click() { ShowAboutWindow(*this); }
