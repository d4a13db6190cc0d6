#include "gui/run_caption.h"

#include <QLabel>
#include <QWidget>

#include "app/main_window.h"
#include "gui/window_caption.h"

void TRunCaption::Repainted(const TMainWindow& state, const TTreeNode* node) {
  if (!FFollowing) {
    FFollowing = true;
    // The program's and the list's names, without the last check's counts.
    FPlainCaption = WindowCaption(state);
    // A resumed run starts at the node where it stopped.
    FWatch.Start(state.vst(), state.CurrentNode());
    // A run that is over at once leaves the title alone.
    FNextShow = FWatch.Now() + ShowInterval;
  }
  FWatch.Repainted(node, state.CurrentNode());
  TRunWatch::TClock::time_point now = FWatch.Now();
  if (now < FNextShow) return;
  FNextShow = now + ShowInterval;
  const TRunProgress& run = FWatch.Progress();
  FWindow.setWindowTitle(FPlainCaption + QStringLiteral(" - ") + QString::fromStdString(run.ShortText(now)));
  FPercent.setToolTip(
      QString::fromStdString(FilesAndBytesText(state.DoneCount(), FFiles.text().toStdString(), run, now)));
}

void TRunCaption::RunOver() {
  if (!FFollowing) return;
  FFollowing = false;
  FWindow.setWindowTitle(FPlainCaption);
  FPercent.setToolTip(QString());
}
