// The update of a loaded list as the window will drive it: what it asks the
// user and in which order, and a Stop that leaves the list as it was.

#include "app/list_upkeep/list_update.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "window_fixture.h"

namespace {

// Answers the update's questions from a script and records them.
class TScriptedUpdate final : public TListUpdatePort {
 public:
  bool TakeBadFiles(std::int32_t files) override {
    Asked.push_back("bad " + std::to_string(files));
    return TakeBad;
  }
  TMissingChoice AskAboutMissing(std::int32_t entries) override {
    Asked.push_back("missing " + std::to_string(entries));
    return Missing;
  }
  void PumpEvents() override { Stopped = Stopped || StopOnPump; }
  void SetProgress(int, int) override {}
  bool Aborted() const override { return Stopped; }
  int ShowMessageBox(const std::string& text, const std::string&, unsigned) override {
    Asked.push_back(text);
    return IDOK;
  }

  bool TakeBad = false;
  TMissingChoice Missing = mcCancel;
  bool StopOnPump = false;
  bool Stopped = false;
  std::vector<std::string> Asked;
};

using ListUpdate = TWindowTest;

TEST_F(ListUpdate, AsksAboutBadFilesFirstThenAboutMissingOnesEachWithHowMany) {
  std::string list = LoadCheckList();
  std::string folder = std::filesystem::path(list).parent_path();
  WriteWholeFile(folder + "/b.txt", "hello, again");
  std::filesystem::remove(folder + "/a.txt");
  Port.Answers.push_back(IDYES);
  Window.btnClearClick();
  Drop({list});  // loaded again, so that its test on disk finds them

  TScriptedUpdate user;
  TListUpdate refused = UpdateHashList(Window.vst(), list, laMD5, user, Dates);
  EXPECT_EQ(refused.Result, TListUpdate::urBadFiles);
  EXPECT_EQ(user.Asked, std::vector<std::string>{"bad 1"});

  user.TakeBad = true;
  user.Missing = mcDrop;
  user.Asked.clear();
  TListUpdate written = UpdateHashList(Window.vst(), list, laMD5, user, Dates);
  EXPECT_EQ(written.Result, TListUpdate::urWritten);
  EXPECT_EQ(user.Asked, (std::vector<std::string>{"bad 1", "missing 1"}));
  EXPECT_EQ(written.Renewed, std::vector<std::string>{folder + "/b.txt"});
  ASSERT_EQ(written.Dropped.size(), 1u);
  EXPECT_EQ(written.Dropped[0].Path, folder + "/a.txt");
  EXPECT_TRUE(std::filesystem::exists(folder + "/checked.old.foh"));
}

TEST_F(ListUpdate, AStopWhileNewFilesAreSoughtWritesNothing) {
  std::string list = LoadCheckList();
  std::string before = ReadWholeFile(list);
  WriteWholeFile(Disk.MakeFile("checked/c.txt"), "new");
  TScriptedUpdate user;
  user.StopOnPump = true;
  EXPECT_EQ(UpdateHashList(Window.vst(), list, laMD5, user, Dates).Result, TListUpdate::urStopped);
  EXPECT_EQ(ReadWholeFile(list), before);
  EXPECT_FALSE(std::filesystem::exists(Disk.At("checked/checked.old.foh")));
}

}  // namespace
