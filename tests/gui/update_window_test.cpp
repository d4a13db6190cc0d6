// New entries and "Update List" in the window as a user meets them: the count
// beside the read-outs that filters them, the command greyed until it applies,
// and a list written by it that the command line's check passes.

#include <sys/wait.h>

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <cstdio>
#include <filesystem>

#include "form_fixture.h"

namespace {

class UpdateWindowTest : public TFormTest {
 protected:
  // "photos" with a.txt and b.txt listed by an MD5 run; then b.txt goes and
  // new.txt comes. Returns the list.
  std::string ListedThenChanged() {
    Folder = Disk.MakeFolder("photos");
    WriteWholeFile(Folder + "/a.txt", "abc");
    WriteWholeFile(Folder + "/b.txt", "bee");
    Start({Folder});
    Click("btnMD5");
    Click("btnRun");
    std::filesystem::remove(Folder + "/b.txt");
    WriteWholeFile(Folder + "/new.txt", "new");
    return Folder + "/photos.foh";
  }
  bool UpdateEnabled() {
    emit Find<QMenu>("File1")->aboutToShow();
    return Find<QAction>("menuUpdateList")->isEnabled();
  }

  std::string Folder;
};

int CliCheck(const std::string& list) {
  std::string command = std::string(VELTRANE_CLI) + " check '" + list + "' >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// What `veltrane-cli check --new` names new, one path a line.
std::string CliNew(const std::string& list) {
  std::string command = std::string(VELTRANE_CLI) + " check --new '" + list + "' 2>/dev/null";
  std::string named;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return named;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe)) {
    if (std::string(line).rfind("NEW ", 0) == 0) named += line + 4;
  }
  ::pclose(pipe);
  return named;
}

TEST_F(UpdateWindowTest, TheNewCountFiltersAndUpdateWritesAListTheCommandLinePasses) {
  std::string list = ListedThenChanged();
  Form.reset();
  Start({list});
  EXPECT_FALSE(UpdateEnabled()) << "no check yet";
  Click("btnRun");
  EXPECT_EQ(ReadOut("Files"), "2 <a href=\"new\"><span style=\"color:#c46c00;\">+1 new</span></a>");
  EXPECT_EQ(ReadOut("Folds"), "0");
  EXPECT_EQ(CliNew(list), Folder + "/new.txt\n") << "the command line names what the window marks";
  emit Find<QLabel>("Files")->linkActivated(QStringLiteral("new"));
  EXPECT_FALSE(State().AllShown());
  EXPECT_FALSE(State().vst().GetFirstChild(State().vst().GetFirst())->IsVisible()) << "a.txt is hidden";

  ASSERT_TRUE(UpdateEnabled());
  Boxes.Shown.clear();
  Boxes.Answers = {QMessageBox::Yes};  // drop b.txt
  Choose("menuUpdateList");
  ASSERT_EQ(Boxes.Shown.size(), 2u);
  EXPECT_EQ(Boxes.Shown[0].Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
  EXPECT_EQ(Boxes.Shown[0].Words, (std::vector<std::string>{"Cancel", "Drop Missing", "Keep Missing"}));
  EXPECT_EQ(Boxes.Shown[1].Caption, "Information");
  EXPECT_NE(Boxes.Shown[1].Text.find("1 kept, 1 new, 0 renewed, 1 dropped, 0 unreadable"), std::string::npos);
  EXPECT_TRUE(std::filesystem::exists(Folder + "/photos.old.foh"));
  EXPECT_EQ(ReadOut("Files"), "2");
  EXPECT_EQ(ReadOut("Percent"), "---");
  EXPECT_FALSE(UpdateEnabled()) << "the list written is loaded, not yet checked";
  EXPECT_EQ(CliCheck(list), 0);
  EXPECT_NE(CliCheck(Folder + "/photos.old.foh"), 0) << "the old list still misses b.txt";
}

TEST_F(UpdateWindowTest, EachQuestionsButtonsSayWhatTheyDoAndKeepTheirAnswers) {
  std::string list = ListedThenChanged();
  WriteWholeFile(Folder + "/a.txt", "abc, altered");
  Form.reset();
  Start({list});
  Click("btnRun");
  ASSERT_TRUE(UpdateEnabled());
  Boxes.Shown.clear();
  Boxes.Answers = {QMessageBox::No};  // the changed file is taken (OK), the missing one kept
  Choose("menuUpdateList");
  ASSERT_EQ(Boxes.Shown.size(), 3u);
  EXPECT_EQ(Boxes.Shown[0].Text, "1 listed files differ from the list. Take them into the list as they are now?");
  EXPECT_EQ(Boxes.Shown[0].Words, (std::vector<std::string>{"Cancel", "Take Changed Files"}));
  EXPECT_EQ(Boxes.Shown[1].Text, "1 listed files and folds are missing. Drop them from the list?");
  EXPECT_EQ(Boxes.Shown[1].Words, (std::vector<std::string>{"Cancel", "Drop Missing", "Keep Missing"}));
  EXPECT_NE(Boxes.Shown[2].Text.find("1 kept, 1 new, 1 renewed, 0 dropped"), std::string::npos) << Boxes.Shown[2].Text;
  EXPECT_NE(CliCheck(list), 0) << "b.txt is still listed and still missing";
}

}  // namespace
