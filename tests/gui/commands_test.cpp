// The commands as a user gives them: the algorithm buttons and their menu
// items, Run and Clear, the questions answered through the boxes, and what a
// check list refuses. The run control's rules are tested without a window; here
// the window must pass every action on and show what comes back.

#include <QAction>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include "form_fixture.h"
#include "gui/centring.h"
#include "gui/me_speed_button.h"

namespace {

class CommandsTest : public TFormTest {
 protected:
  CommandsTest() { Start(); }

  std::string DataFolder() {
    std::string folder = Disk.MakeFolder("data");
    WriteWholeFile(folder + "/a.txt", "abc");
    WriteWholeFile(folder + "/b.txt", "hello");
    return folder;
  }

  // Buttons shown down and menu items checked, by object name.
  std::vector<std::string> Marked() const {
    std::vector<std::string> marked;
    for (const char* name : {"btnMD5", "btnSHA1", "btnSHA256"}) {
      if (Button(name)->isChecked()) marked.push_back(name);
    }
    for (const char* name : {"menuMD5", "menuSHA1", "menuSHA256", "menuBLAKE3", "menuXXH3_128"}) {
      if (Find<QAction>(name)->isChecked()) marked.push_back(name);
    }
    return marked;
  }

  using TNames = std::vector<std::string>;
};

TEST_F(CommandsTest, ButtonsAndMenuItemsShareOneChoice) {
  Click("btnSHA256");
  EXPECT_EQ(Marked(), (TNames{"btnSHA256", "menuSHA256"}));
  Choose("menuMD5");
  EXPECT_EQ(Marked(), (TNames{"btnMD5", "menuMD5"}));
  // The pressed button released again leaves nothing chosen.
  Click("btnMD5");
  EXPECT_EQ(Marked(), TNames{});
  Click("btnRun");
  ASSERT_EQ(Boxes.Shown.size(), 1u);
  EXPECT_EQ(Boxes.Shown[0].Text, "Please select a hash algorithm.");
  EXPECT_EQ(Boxes.Shown[0].Caption, "Infomation");
  EXPECT_EQ(Boxes.Shown[0].Icon, QMessageBox::Information);
  EXPECT_EQ(Boxes.Shown[0].Buttons, QMessageBox::Ok);
  EXPECT_EQ(State().inStatus(), vsWait);
}

TEST_F(CommandsTest, QuestionsActOnYesOnly) {
  ASSERT_TRUE(Drop({DataFolder()}));
  Click("btnMD5");
  Click("btnRun");
  ASSERT_EQ(State().inStatus(), vsEnd);
  EXPECT_EQ(ReadOut("Percent"), "100%");

  // After a run the list takes nothing more.
  EXPECT_FALSE(Drop({Disk.MakeFolder("more")}));
  Choose("menuOpenFold");
  EXPECT_EQ(Boxes.Texts(), TNames{"Not allow this command in current state"});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "no folder browser";
  Boxes.Shown.clear();

  Boxes.Answers = {QMessageBox::No};
  Click("btnSHA1");
  ASSERT_EQ(Boxes.Texts(), TNames{"This will clear saved hash data, continoues?"});
  const TShownBox& question = Boxes.Shown[0];
  EXPECT_EQ(question.Caption, "Warning");
  EXPECT_EQ(question.Icon, QMessageBox::Warning);
  EXPECT_EQ(question.Buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(question.Frame.topLeft(), CentredOrigin(Form->frameGeometry(), question.Frame.size()));
  EXPECT_EQ(Marked(), (TNames{"btnMD5", "menuMD5"}));
  EXPECT_EQ(State().inStatus(), vsEnd);

  Boxes.Answers = {QMessageBox::Yes};
  Click("btnSHA1");
  EXPECT_EQ(Marked(), (TNames{"btnSHA1", "menuSHA1"}));
  EXPECT_EQ(State().inStatus(), vsWait);
  EXPECT_EQ(ReadOut("Percent"), "---");

  Boxes.Answers = {QMessageBox::No};
  Choose("menuClearlists");
  EXPECT_EQ(State().inKind(), vkCalc);
  Boxes.Answers = {QMessageBox::Yes};
  Click("btnClear");
  EXPECT_EQ(State().inKind(), vkblank);
  EXPECT_EQ(ReadOut("Files"), "---");
  EXPECT_EQ(Marked(), TNames{});
}

TEST_F(CommandsTest, ACheckListLocksTheAlgorithmAndRefusesDrops) {
  std::string folder = DataFolder();
  ASSERT_TRUE(Drop({folder}));
  Click("btnMD5");
  Click("btnRun");
  Boxes.Answers = {QMessageBox::Yes};
  Click("btnClear");
  ASSERT_TRUE(Drop({folder + "/data.foh"}));
  ASSERT_EQ(State().inKind(), vkCheck);
  EXPECT_EQ(Marked(), (TNames{"btnMD5", "menuMD5"}));

  // A locked button still looks pressed while held, then nothing happens.
  TMeSpeedButton* sha1 = Button("btnSHA1");
  EXPECT_FALSE(sha1->CanDone());
  QSignalSpy clicks(sha1, &TMeSpeedButton::clicked);
  QTest::mousePress(sha1, Qt::LeftButton);
  EXPECT_EQ(sha1->LookIndex(), 3) << "held down";
  QTest::mouseRelease(sha1, Qt::LeftButton);
  EXPECT_EQ(sha1->LookIndex(), 0) << "up again";
  EXPECT_EQ(clicks.count(), 0);
  Choose("menuSHA1");
  EXPECT_EQ(Marked(), (TNames{"btnMD5", "menuMD5"}));

  EXPECT_FALSE(Drop({Disk.MakeFolder("more")}));
  EXPECT_EQ(State().vst().TotalCount(), 3u);

  // The filter buttons act on the results present; the others stay inert.
  Click("btnRun");
  ASSERT_EQ(State().inStatus(), vsEnd);
  EXPECT_EQ(Button("btnGreen")->Tag(), 1);
  EXPECT_EQ(Button("btnBLACK")->Tag(), 1);
  EXPECT_EQ(Button("btnRED")->Tag(), -1);
  Click("btnGreen");
  EXPECT_FALSE(State().AllShown());
  Click("btnBLACK");
  EXPECT_TRUE(State().AllShown());
  Click("btnRED");
  EXPECT_TRUE(State().AllShown());
  EXPECT_EQ(Boxes.Texts(), TNames{"This will clear all, continoues?"}) << "nothing but the Clear question";
}

// XXH3-128 has a menu item and no button: the seven stay up while it is
// chosen, the title names it, and a check's lock covers its item too.
TEST_F(CommandsTest, AnAlgorithmWithoutAButtonIsChosenFromTheMenuAndShownInTheTitle) {
  std::string folder = DataFolder();
  ASSERT_TRUE(Drop({folder}));
  Choose("menuXXH3_128");
  EXPECT_EQ(Marked(), TNames{"menuXXH3_128"});
  for (const char* name : {"btnMD5", "btnWhirlpool", "btnKeccak", "btnRIPEMD", "btnSHA1", "btnSHA256", "btnSHA512"})
    EXPECT_FALSE(Button(name)->isChecked()) << name;
  EXPECT_EQ(Form->windowTitle(), "Veltrane - XXH3-128");
  Choose("menuBLAKE3");
  EXPECT_EQ(Marked(), TNames{"menuBLAKE3"});
  EXPECT_EQ(Form->windowTitle(), "Veltrane - BLAKE3");
  Choose("menuXXH3_128");
  Click("btnRun");
  ASSERT_EQ(State().inStatus(), vsEnd);
  Boxes.Answers = {QMessageBox::Yes};
  Click("btnClear");
  EXPECT_EQ(Marked(), TNames{});
  EXPECT_EQ(Form->windowTitle(), "Veltrane");

  ASSERT_TRUE(Drop({folder + "/data.foh"}));
  ASSERT_EQ(State().inKind(), vkCheck);
  EXPECT_EQ(Marked(), TNames{"menuXXH3_128"});
  EXPECT_EQ(Form->windowTitle(), "Veltrane - XXH3-128 - data.foh");
  Choose("menuMD5");
  Click("btnMD5");
  Choose("menuXXH3_128");
  EXPECT_EQ(Marked(), TNames{"menuXXH3_128"});
  Click("btnRun");
  EXPECT_EQ(Form->windowTitle(), "Veltrane - XXH3-128 - data.foh - 2 good");
  EXPECT_EQ(Boxes.Texts(), TNames{"This will clear all, continoues?"});
}

TEST_F(CommandsTest, MessageBoxFlagsGiveTheirButtonsIconsAndResults) {
  struct TCase {
    unsigned Flags;
    QMessageBox::StandardButton Answer;
    QMessageBox::StandardButtons Buttons;
    QMessageBox::Icon Icon;
    int Result;
  };
  const TCase cases[] = {
      {0x34, QMessageBox::Yes, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, 6},
      {0x34, QMessageBox::No, QMessageBox::Yes | QMessageBox::No, QMessageBox::Warning, 7},
      {0x30, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Warning, 1},
      {0x40, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Information, 1},
      {0x10, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Critical, 1},
  };
  Form->move(37, 21);
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Flags);
    Boxes.Shown.clear();
    if (c.Buttons & QMessageBox::Yes) Boxes.Answers = {c.Answer};
    // The lines stay; a name can neither hide a byte that is no UTF-8 nor
    // reorder itself ("exe.txt" behind a right-to-left override).
    EXPECT_EQ(Form->Boxes().ShowMessageBox("first\r\nsecond 'gone\xff/\xE2\x80\xAE" "exe.txt'", "Caption", c.Flags),
              c.Result);
    ASSERT_EQ(Boxes.Shown.size(), 1u);
    const TShownBox& box = Boxes.Shown[0];
    EXPECT_EQ(box.Text, "first\nsecond 'gone\\xFF/\\xE2\\x80\\xAE" "exe.txt'");
    EXPECT_EQ(box.Caption, "Caption");
    EXPECT_EQ(box.Buttons, c.Buttons);
    EXPECT_EQ(box.Icon, c.Icon);
    EXPECT_EQ(box.Frame.topLeft(), CentredOrigin(Form->frameGeometry(), box.Frame.size()));
  }
}

}  // namespace
