#pragma once
// The precheck window: a small borderless modal window over the disabled main
// window, in which the pending paths are loaded. The loading runs once, when
// the window first gets its turn on screen; then the window closes itself. Only
// the program closes it: it has no close box, and Escape does nothing.

#include <QDialog>
#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>

#include "filelist/pace_clock.h"

class QProgressBar;

class TForm4 final : public QDialog {
  Q_OBJECT

 public:
  // `now` is the clock the window is let through by.
  TForm4(QWidget& mainWindow, std::function<void()> load, TNow now);

  bool Aborted() const { return FAborted; }
  // The loaders report after every entry; what they report is kept and shown
  // when the window is next let through.
  void SetProgress(int position, int maximum);
  void ShowFound(std::int32_t folds, std::int32_t files);
  // True a few dozen times a second, and at least every few hundred reports,
  // when the loading should let events through: the bar and the count then
  // show the latest report. Painting and pumping after every entry would cost
  // many times the loading itself.
  bool PumpDue();

  // Shows the window modally and returns when it has closed. An error thrown by
  // the loading closes the window and is thrown again from here, so it is
  // reported with the window gone.
  void ShowModalAndLoad();

 public slots:
  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void FormActivate();
  void Button1Click() { FAborted = true; }

  std::function<void()> FLoad;
  TNow FNow;
  QProgressBar* FProgressBar1;
  int FPosition = 0;
  int FMaximum = 0;
  std::int32_t FFoundFolds = -1;  // -1 until the first count
  std::int32_t FFoundFiles = -1;
  TPaceClock::time_point FLastPump;
  int FSkippedPumps = 0;
  bool FAborted = false;
  bool FActivated = false;
  bool FLoaded = false;
  std::exception_ptr FFailure;
};
