// What a screen reader finds: every picture-only button and the list named,
// each read-out named by its caption, and About reached from the keyboard.

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "form_fixture.h"
#include "gui/form3.h"
#include "gui/me_speed_button.h"

namespace {

class AccessibilityTest : public TFormTest {
 protected:
  AccessibilityTest() {
    Start();
    QApplication::setActiveWindow(Form.get());
  }
  QString AccessibleName(QWidget* widget) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(QAccessible::Name) : QString();
  }
  // True when About opened (and is closed again) after `keys` on the window.
  bool AboutOpensBy(const std::function<void()>& keys) {
    bool opened = false;
    TWhilePumping close([&] {
      auto* about = qobject_cast<TForm3*>(QApplication::activeModalWidget());
      if (!about) return false;
      opened = true;
      about->close();
      return true;
    });
    keys();
    QCoreApplication::processEvents();
    return opened;
  }
};

TEST_F(AccessibilityTest, PictureButtonsTheListAndTheReadOutsHaveNames) {
  const std::pair<const char*, const char*> names[] = {
      {"btnMD5", "MD5"},       {"btnSHA512", "SHA-512"}, {"btnRun", "Start"},         {"btnStop", "Stop"},
      {"btnClear", "Clear"},   {"btnRED", "Bad"},         {"btnGRAVY", "Unreadable"}, {"vst", "Folds and files"},
      {"Folds", "Folds"},      {"Files", "Files"},        {"Percent", "Percent"}};
  for (const auto& [object, name] : names) EXPECT_EQ(AccessibleName(Find<QWidget>(object)), name) << object;
  for (TMeSpeedButton* button : Form->findChildren<TMeSpeedButton*>()) {
    EXPECT_FALSE(AccessibleName(button).isEmpty()) << button->objectName().toStdString();
  }
  EXPECT_EQ(Find<QLabel>("Label1")->buddy(), Find<QWidget>("Folds"));
}

TEST_F(AccessibilityTest, AboutOpensFromTheKeyboard) {
  for (int key : {Qt::Key_Return, Qt::Key_Space}) {
    EXPECT_TRUE(AboutOpensBy([this, key] {
      // Where F10 and the arrow keys lead.
      QMenuBar* bar = Form->menuBar();
      bar->setActiveAction(Find<QAction>("About1"));
      QTest::keyClick(bar, Qt::Key(key));
    })) << key;
  }
  EXPECT_TRUE(AboutOpensBy([this] { QTest::keyClick(Form.get(), Qt::Key_F1); }));
}

}  // namespace
