// The window without a mouse: every key goes through the handler of the click
// or item it stands for, so the state rules decide as they do for the mouse.

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <algorithm>

#include "filelist/tree.h"
#include "form_fixture.h"
#include "gui/list_menu.h"
#include "gui/me_speed_button.h"
#include "gui/vst.h"

namespace {

class KeyboardTest : public TFormTest {
 protected:
  KeyboardTest() {
    Start();
    // Keys of the window reach it while it is the active one.
    QApplication::setActiveWindow(Form.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(Form.get()));
  }
  // A key pressed on the main window; the offscreen platform does not give the
  // window back its activation after a popup or a box, so it is given here.
  void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    if (!QApplication::activePopupWidget() && !QApplication::activeModalWidget()) {
      QApplication::setActiveWindow(Form.get());
    }
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused && focused->window() == Form.get() ? focused : Form.get(), Qt::Key(key), modifiers);
  }
  QString OpenPopup() const {
    QWidget* popup = QApplication::activePopupWidget();
    return popup ? popup->objectName() : QString();
  }
  void ClosePopup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    QCoreApplication::processEvents();
  }
  // The dialog the key opens, closed again at once.
  QString DialogOf(int key, Qt::KeyboardModifiers modifiers) {
    QString shown;
    TWhilePumping close([&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog || !dialog->isVisible()) return false;
      shown = dialog->objectName();
      dialog->reject();
      return true;
    });
    Key(key, modifiers);
    return shown;
  }
};

TEST_F(KeyboardTest, F10AndAltWithTheUnderlinedLetterOpenTheMenus) {
  Key(Qt::Key_F10);
  EXPECT_EQ(OpenPopup(), "File1");
  ClosePopup();
  Key(Qt::Key_A, Qt::AltModifier);
  EXPECT_EQ(OpenPopup(), "Algorithm1");
  ClosePopup();
  Key(Qt::Key_F, Qt::AltModifier);
  EXPECT_EQ(OpenPopup(), "File1");
  ClosePopup();
  EXPECT_EQ(Find<QMenu>("File1")->title(), "&File") << "the caption's word stays, its letter underlined";
}

TEST_F(KeyboardTest, FileCommandsHaveTheirKeysShownInTheMenu) {
  EXPECT_EQ(DialogOf(Qt::Key_O, Qt::ControlModifier), "OpenDialog1");
  EXPECT_EQ(DialogOf(Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier), "FoldBrowser");
  EXPECT_EQ(Find<QAction>("menuOpenFile")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_O));
  EXPECT_EQ(Find<QAction>("menuExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Form->isVisible()) << "Ctrl+Q exits";
}

using KeyboardRunTest = TWithReaders<KeyboardTest>;
INSTANTIATE_TEST_SUITE_P(Readers, KeyboardRunTest, ::testing::ValuesIn(ReaderChoices()), ReadersName);

TEST_P(KeyboardRunTest, RunAndStopKeysActAsTheirButtons) {
  Key(Qt::Key_R, Qt::ControlModifier);
  EXPECT_EQ(Boxes.Texts(), std::vector<std::string>{"Please select a hash algorithm."}) << "as a click on Run";
  EXPECT_NE(Button("btnRun")->toolTip().indexOf("F5"), -1);
  EXPECT_NE(Button("btnStop")->toolTip().indexOf("Esc"), -1);

  std::string folder = Disk.MakeFolder("big");
  // Large enough that the run lets events through several times, which it does by time.
  Disk.MakeFile("big/large.bin", 128 * 0x80000);
  ASSERT_TRUE(Drop({folder}));
  Click("btnMD5");
  TWhilePumping stop([this] {
    if (State().inStatus() != vsCalc) return false;
    Key(Qt::Key_Escape);
    return true;
  });
  Key(Qt::Key_F5);
  ASSERT_TRUE(stop.Done());
  EXPECT_EQ(State().inStatus(), vsStop);
  Key(Qt::Key_F5);
  EXPECT_EQ(State().inStatus(), vsEnd) << "F5 resumes";
  Key(Qt::Key_Escape);
  EXPECT_EQ(State().inStatus(), vsEnd) << "Escape after the run changes nothing";
}

TEST_F(KeyboardTest, MenuKeyOpensTheListMenuOnTheSelectedRowAndDeleteDeletesARoot) {
  std::string folder = Disk.MakeFolder("data");
  Disk.MakeFile("data/a.txt", 1);
  ASSERT_TRUE(Drop({folder}));
  TVst* list = Find<TVst>("vst");
  for (QKeyCombination key : {QKeyCombination(Qt::Key_Menu), Qt::SHIFT | Qt::Key_F10}) {
    Key(key.key(), key.keyboardModifiers());
    EXPECT_TRUE(list->PopupMenu1().isVisible()) << QKeySequence(key).toString().toStdString();
    EXPECT_TRUE(list->PopupMenu1().findChild<QAction*>("mDelete")->isVisible());
    ClosePopup();
  }
  // A file inside the root: its menu offers no Delete, and neither does the key.
  State().vst().FullExpand();
  State().vst().Select(State().vst().GetFirstChild(State().vst().GetFirst()));
  Key(Qt::Key_Delete);
  EXPECT_EQ(State().vst().TotalCount(), 2u);
  State().vst().Select(State().vst().GetFirst());
  Key(Qt::Key_Delete);
  EXPECT_TRUE(State().vst().IsEmpty());
  EXPECT_EQ(State().inKind(), vkblank);
}

TEST_F(KeyboardTest, TabReachesTheButtonsAndTheListAndSpaceOrReturnPressesAButton) {
  std::vector<QString> reached;
  for (int step = 0; step < 20; ++step) {
    Key(Qt::Key_Tab);
    if (QWidget* focused = QApplication::focusWidget()) reached.push_back(focused->objectName());
  }
  for (const char* name : {"btnMD5", "btnSHA512", "vst", "btnRun", "btnStop", "btnClear"}) {
    EXPECT_NE(std::find(reached.begin(), reached.end(), QString::fromLatin1(name)), reached.end()) << name;
  }
  EXPECT_EQ(std::find(reached.begin(), reached.end(), QStringLiteral("btnBLACK")), reached.end())
      << "a filter with nothing to show is passed over";
  // The focused button shows a mark its unfocused look lacks.
  TMeSpeedButton* run = Button("btnRun");
  run->clearFocus();
  QImage plain = run->grab().toImage();
  run->setFocus(Qt::TabFocusReason);
  EXPECT_NE(run->grab().toImage(), plain);

  Key(Qt::Key_Space);
  run->setFocus(Qt::TabFocusReason);  // back from the box
  Key(Qt::Key_Return);
  // Return shows the press before the click, which comes on Qt's own timer:
  // waited for, however late it fires.
  EXPECT_TRUE(QTest::qWaitFor([&] { return Boxes.Shown.size() == 2; }, 60'000)) << "the click never came";
  EXPECT_EQ(Boxes.Texts(),
            (std::vector<std::string>{"Please select a hash algorithm.", "Please select a hash algorithm."}));
}

}  // namespace
