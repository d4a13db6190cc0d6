#pragma once
// A main window on Qt's offscreen platform over a scratch folder, driven as a
// user would: clicks on buttons found by object name, menu commands, drops, and
// every message box answered as it appears.

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QObject>
#include <QPoint>
#include <QUrl>
#include <deque>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/run/run_reading.h"
#include "gui/form1.h"
#include "list_fixture.h"
#include "moved_clock.h"
#include "temp_folder.h"

class TMeSpeedButton;

struct TShownBox {
  std::string Text;
  std::string Caption;
  QMessageBox::Icon Icon;
  QMessageBox::StandardButtons Buttons;
  std::vector<std::string> Words;  // on its buttons, sorted: their order on screen is the platform's
  QRect Frame;                     // where it stood on screen
  std::string Default;             // the words of the button Enter presses; empty for the platform's choice
};

// Answers every message box once it is on screen: a Yes/No box with the next
// queued answer (an unexpected question fails the test and is answered No),
// any other box with its only button.
class TBoxAnswerer final : public QObject {
 public:
  TBoxAnswerer();
  ~TBoxAnswerer() override;

  std::vector<std::string> Texts() const;

  std::deque<QMessageBox::StandardButton> Answers;
  std::vector<TShownBox> Shown;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Calls `act` at every pump of pending events (and every turn of a modal
// loop) until it returns true.
class TWhilePumping final : public QObject {
 public:
  explicit TWhilePumping(std::function<bool()> act);
  bool Done() const { return FDone; }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  std::function<bool()> FAct;
  int FTimer;
  bool FDone = false;
};

class TFormTest : public ::testing::Test {
 protected:
  ~TFormTest() override;

  // Creates the window with the command line and shows it, as the program does.
  void Start(const std::vector<std::string>& commandLine = {});

  template <typename T>
  T* Find(const char* name) const {
    T* found = Form->findChild<T*>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  TMeSpeedButton* Button(const char* name) const;
  // A left click released inside the button.
  void Click(const char* buttonName);
  // The menu command with this object name.
  void Choose(const char* actionName);
  // Drops local paths (as file URLs) onto the window's bottom band. False when
  // the window refused them.
  bool Drop(const std::vector<std::string>& paths);
  bool DropUrls(const QList<QUrl>& urls);
  std::string ReadOut(const char* name) const;
  TMainWindow& State() const { return Form->State(); }

  TTempFolder Disk;
  TFixedDate Dates{{2014, 3, 7}};
  TBoxAnswerer Boxes;
  // The window lets events through and shows a run's figures whenever it looks.
  TMovedClock Clock;
  std::unique_ptr<TForm1> Form;
};

QUrl FileUrl(const std::string& path);

// The readers a window test that touches the run is run with: one, which reads
// on the window's own thread, and as many as the window starts with.
struct TReaders {
  std::string Name;
  TRunReading Reading;
};
const std::vector<TReaders>& ReaderChoices();
std::string ReadersName(const ::testing::TestParamInfo<TReaders>& info);
void PrintTo(const TReaders& readers, std::ostream* out);

// `Base`, which has started the window, with the parameter's readers.
template <typename Base>
class TWithReaders : public Base, public ::testing::WithParamInterface<TReaders> {
 protected:
  TWithReaders() { this->State().SetRunReading(this->GetParam().Reading); }
};

class QFileDialog;
// Answers the open dialog that the next command shows: checks it, picks
// `chosen` and accepts, or cancels when nothing is to be chosen.
void AnswerFileDialog(const std::function<void(QFileDialog&)>& look, const std::vector<std::string>& chosen,
                      const std::function<void()>& command);
