// After a check the window says what came out: the title names the list and
// its counts, the filter buttons' hints count their entries, the filter that
// is on stands pressed, and Tab passes over filters with nothing to show.

#include <QAction>
#include <QTest>
#include <chrono>
#include <filesystem>

#include "form_fixture.h"
#include "gui/me_speed_button.h"

namespace {

class CheckCountsViewTest : public TFormTest {
 protected:
  // "photos" listed by an MD5 run, then checked after b.txt changed and c.txt
  // went: a.txt good, b.txt bad, c.txt missing.
  void CheckPhotos() {
    std::string folder = Disk.MakeFolder("photos");
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) WriteWholeFile(folder + "/" + name, name);
    Start({folder});
    Click("btnMD5");
    Click("btnRun");
    Boxes.Answers.push_back(QMessageBox::Yes);
    Click("btnClear");
    WriteWholeFile(folder + "/b.txt", "changed");
    // An hour ahead: modified since the list was made, however coarse the clock.
    std::filesystem::last_write_time(folder + "/b.txt",
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
    std::filesystem::remove(folder + "/c.txt");
    ASSERT_TRUE(Drop({folder + "/photos.foh"}));
    EXPECT_EQ(Form->windowTitle(), "Veltrane - photos.foh") << "the loaded list is named";
    Click("btnRun");
  }
  std::vector<std::string> Pressed() const {
    std::vector<std::string> pressed;
    for (const char* name : {"btnGreen", "btnRED", "btnFUCHSIA", "btnGRAVY", "btnBLACK"}) {
      if (Button(name)->isChecked()) pressed.push_back(name);
    }
    return pressed;
  }
};

TEST_F(CheckCountsViewTest, TitleAndHintsCarryTheCounts) {
  CheckPhotos();
  EXPECT_EQ(Form->windowTitle(), "Veltrane - photos.foh - 1 good, 1 bad (1 modified), 1 missing");
  const std::pair<const char*, const char*> hints[] = {{"btnGreen", "Good: 1"},
                                                       {"btnRED", "Bad: 1"},
                                                       {"btnFUCHSIA", "Miss: 1"},
                                                       {"btnGRAVY", "Unreadable"},
                                                       {"btnBLACK", "All: 3"}};
  for (const auto& [name, hint] : hints) EXPECT_EQ(Button(name)->toolTip().toStdString(), hint) << name;
  EXPECT_EQ(Button("btnGRAVY")->focusPolicy(), Qt::NoFocus) << "nothing unreadable to show";
  EXPECT_EQ(Button("btnRED")->focusPolicy(), Qt::TabFocus);
}

TEST_F(CheckCountsViewTest, TheFilterThatIsOnStandsPressed) {
  CheckPhotos();
  EXPECT_EQ(Pressed(), std::vector<std::string>{"btnBLACK"});
  Click("btnRED");
  EXPECT_EQ(Pressed(), std::vector<std::string>{"btnRED"});
  Click("btnGRAVY");
  EXPECT_EQ(Pressed(), std::vector<std::string>{"btnRED"}) << "a filter with nothing to show is refused";
  Click("btnBLACK");
  EXPECT_EQ(Pressed(), std::vector<std::string>{"btnBLACK"});
}

TEST_F(CheckCountsViewTest, ClearingGivesThePlainTitleBack) {
  CheckPhotos();
  Boxes.Answers.push_back(QMessageBox::Yes);
  Click("btnClear");
  EXPECT_EQ(Form->windowTitle(), "Veltrane");
  EXPECT_TRUE(Pressed().empty());
}

}  // namespace
