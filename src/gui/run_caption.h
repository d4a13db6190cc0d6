#pragma once
// A run's bytes done, speed and time left where they move no control: in the
// window's title and in the Percent read-out's hint. They are shown a few
// times a second at most, so following a run costs a clock read per repaint.

#include <QString>
#include <chrono>

#include "app/run/run_watch.h"

class QLabel;
class QWidget;
class TMainWindow;
class TTreeNode;

class TRunCaption final {
 public:
  static constexpr std::chrono::milliseconds ShowInterval{250};

  // `files` is the Files read-out, the total that the hint counts files against;
  // `now` the clock the figures and their showing are paced by.
  TRunCaption(QWidget& window, const QLabel& files, QLabel& percent, TNow now)
      : FWindow(window), FFiles(files), FPercent(percent), FWatch(now) {}

  // The run of `state` has repainted `node`; only while a run goes on.
  void Repainted(const TMainWindow& state, const TTreeNode* node);
  // No run goes on any more: the title is the plain caption again.
  void RunOver();

 private:
  QWidget& FWindow;
  const QLabel& FFiles;
  QLabel& FPercent;
  bool FFollowing = false;
  QString FPlainCaption;
  TRunWatch FWatch;
  TRunWatch::TClock::time_point FNextShow;
};
