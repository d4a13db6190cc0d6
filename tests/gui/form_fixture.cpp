/*
 * Drives the main window in tests. A box answerer catches each message box as it is shown and
 * answers it on a later turn of the event loop, and a pump runs a check at each zero-timer tick
 * until it succeeds. The fixture starts the window, finds its children by object name, clicks,
 * triggers actions and drops file URLs onto the bottom band. AnswerFileDialog pairs a pump with a
 * command, so a modal dialog the command opens is answered from inside its own loop.
 */
#include "form_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QMimeData>
#include <QTest>
#include <algorithm>

#include "gui/event_boundary.h"
#include "gui/me_speed_button.h"
#include "gui/message_boxes.h"

// Installed on the application rather than on a box, so it sees the Show event of every box,
// wherever the program creates it.
TBoxAnswerer::TBoxAnswerer() { qApp->installEventFilter(this); }

TBoxAnswerer::~TBoxAnswerer() { qApp->removeEventFilter(this); }

std::vector<std::string> TBoxAnswerer::Texts() const {
  std::vector<std::string> texts;
  for (const TShownBox& box : Shown) texts.push_back(box.Text);
  return texts;
}

bool TBoxAnswerer::eventFilter(QObject* watched, QEvent* event) {
  auto* box = qobject_cast<TCentredMessageBox*>(watched);
  // Only a TCentredMessageBox being shown is handled; the filter always returns false, so the box
  // still shows as usual.
  if (!box || event->type() != QEvent::Show) return false;
  QMessageBox::StandardButton answer = QMessageBox::Ok;
  // A box offering Yes is a question and takes the oldest queued answer; any other box is answered
  // Ok.
  if (box->standardButtons() & QMessageBox::Yes) {
    if (Answers.empty()) {
      ADD_FAILURE() << "unexpected question: " << box->text().toStdString();
      answer = QMessageBox::No;
    } else {
      answer = Answers.front();
      Answers.pop_front();
    }
  }
  // Looked at and answered once the box stands where it was put.
  QMetaObject::invokeMethod(
      box,
      [this, box, answer] {
        std::vector<std::string> words;
        for (const QAbstractButton* button : box->buttons()) words.push_back(button->text().toStdString());
        std::ranges::sort(words);
        QPushButton* preferred = box->defaultButton();
        Shown.push_back({box->text().toStdString(), box->windowTitle().toStdString(), box->icon(),
                         box->standardButtons(), std::move(words), box->frameGeometry(),
                         preferred ? preferred->text().toStdString() : std::string()});
        box->button(answer)->click();
      },
      Qt::QueuedConnection);
  return false;
}

// A zero timer fires at each turn of any running event loop, a dialog's modal loop included, so
// `act` runs while a blocking call waits.
TWhilePumping::TWhilePumping(std::function<bool()> act) : FAct(std::move(act)), FTimer(startTimer(0)) {}

void TWhilePumping::timerEvent(QTimerEvent*) {
  // FDone keeps `act` from running again once it has returned true.
  if (FDone || !FAct()) return;
  FDone = true;
  killTimer(FTimer);
}

TFormTest::~TFormTest() {
  // Cleared before the window goes, as it pointed at that window's own boxes.
  SetErrorBoxes(nullptr);
  // The window goes before the folder its list shows.
  Form.reset();
}

void TFormTest::Start(const std::vector<std::string>& commandLine) {
  Form = std::make_unique<TForm1>(Dates, commandLine, Clock.Stepping());
  SetErrorBoxes(&Form->Boxes());
  Form->show();
  Form->activateWindow();
  // The first activation loads the command line behind the precheck window;
  // once that has closed, the window need not be active again here.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
  QCoreApplication::processEvents();
  // After one pump, a command line counts as taken exactly when one was given.
  ASSERT_EQ(State().ParamsTaken(), !commandLine.empty());
}

TMeSpeedButton* TFormTest::Button(const char* name) const { return Find<TMeSpeedButton>(name); }

void TFormTest::Click(const char* buttonName) { QTest::mouseClick(Button(buttonName), Qt::LeftButton); }

void TFormTest::Choose(const char* actionName) { Find<QAction>(actionName)->trigger(); }

bool TFormTest::Drop(const std::vector<std::string>& paths) {
  QList<QUrl> urls;
  for (const std::string& path : paths) urls.push_back(FileUrl(path));
  return DropUrls(urls);
}

bool TFormTest::DropUrls(const QList<QUrl>& urls) {
  QMimeData data;
  data.setUrls(urls);
  // Delivered as the window delivers a drag over it: to the widget under the
  // mouse or the first of its parents that takes drops.
  QWidget* band = Find<QWidget>("Panel1");
  QPoint at = band->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(band, &enter);
  // A refused drag-enter sends no drop, and the drag ends there.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(band, &drop);
  // The loading starts once the drop is over.
  QCoreApplication::processEvents();
  return drop.isAccepted();
}

std::string TFormTest::ReadOut(const char* name) const { return Find<QLabel>(name)->text().toStdString(); }

QUrl FileUrl(const std::string& path) {
  return QUrl(QStringLiteral("file://") + QString::fromLatin1(QByteArray::fromStdString(path).toPercentEncoding("/")));
}

const std::vector<TReaders>& ReaderChoices() {
  // Built once per process; the second choice is whatever RunReadingFromEnvironment gives.
  static const std::vector<TReaders> choices{{"OneReader", {1, false}},
                                             {"DefaultReaders", RunReadingFromEnvironment()}};
  return choices;
}

std::string ReadersName(const ::testing::TestParamInfo<TReaders>& info) { return info.param.Name; }

void PrintTo(const TReaders& readers, std::ostream* out) {
  *out << readers.Name << " (" << readers.Reading.Readers << ")";
}

void AnswerFileDialog(const std::function<void(QFileDialog&)>& look, const std::vector<std::string>& chosen,
                      const std::function<void()>& command) {
  bool seen = false;
  TWhilePumping answer([&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || !dialog->isVisible()) return false;
    seen = true;
    look(*dialog);
    // Nothing to choose means the dialog is rejected, as by Cancel.
    if (chosen.empty()) {
      dialog->reject();
      return true;
    }
    QStringList names;
    // One path is selected as it stands; several are each wrapped in double quotes and joined by
    // spaces, so /x/a and /x/b give "/x/a" "/x/b".
    for (const std::string& path : chosen)
      names << QLatin1Char('"') + QFile::decodeName(path.c_str()) + QLatin1Char('"');
    dialog->selectFile(chosen.size() == 1 ? QFile::decodeName(chosen[0].c_str()) : names.join(QLatin1Char(' ')));
    static_cast<QDialog*>(dialog)->accept();  // as the Open button does
    return true;
  });
  // The command runs while the pump is live, so a dialog it opens modally is answered from inside
  // its own loop.
  command();
  EXPECT_TRUE(seen) << "no dialog shown";
}
