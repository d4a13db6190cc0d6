// The algorithm buttons with their menu items, and Run, Stop and the filters
// in the states where they must do nothing.

#include "window_fixture.h"

namespace {

// A menu item selects its algorithm just as the button does, pressing the button and checking the
// item without any message.
TEST_F(TWindowTest, MenuItemsActAsTheirButtons) {
  Window.AlgorithmMenuChosen(abSHA256);
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA256);
  EXPECT_EQ(Port.ButtonDown, abSHA256);
  EXPECT_EQ(Port.MenuChecked, abSHA256);
  Window.AlgorithmMenuChosen(abMD5);
  EXPECT_EQ(Port.ButtonDown, abMD5);
  EXPECT_EQ(Port.MenuChecked, abMD5);
  EXPECT_TRUE(Port.Messages.empty());
}

// Choosing the selected button a second time releases it and unchecks its menu item, but the
// selection is remembered.
TEST_F(TWindowTest, PressingTheDownButtonReleasesItAndItsMenuItem) {
  Choose(abSHA256);
  Choose(abSHA256);
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA256) << "still the last selected button";
  EXPECT_EQ(Port.ButtonDown, std::nullopt);
  EXPECT_EQ(Port.MenuChecked, std::nullopt);
  // The menu item of a selected but released button leaves both as they are.
  Window.AlgorithmMenuChosen(abSHA256);
  EXPECT_EQ(Port.ButtonDown, std::nullopt);
  EXPECT_EQ(Port.MenuChecked, std::nullopt);
  // While the button is released, Run refuses to start and asks for an algorithm.
  Window.btnRunClick();
  EXPECT_EQ(Port.Texts(), std::vector<std::string>{"Please select a hash algorithm."});
  // Pressed again, it is chosen again.
  Choose(abSHA256);
  EXPECT_EQ(Port.ButtonDown, abSHA256);
  EXPECT_EQ(Port.MenuChecked, abSHA256);
}

// A loaded check list locks the algorithm to its own, MD5 here: every button index from 0 up to
// AlgButtonCount, and every item alike, is ignored.
TEST_F(TWindowTest, CheckListIgnoresButtonsAndMenuItems) {
  LoadCheckList();
  for (int i = 0; i < AlgButtonCount; ++i) {
    Window.AlgorithmButtonPressed(static_cast<TAlgorithm>(i));
    Window.AlgorithmMenuChosen(static_cast<TAlgorithm>(i));
  }
  EXPECT_EQ(Window.SelectedAlgButton(), abMD5);
  EXPECT_EQ(Port.ButtonDown, abMD5);
  EXPECT_EQ(Port.MenuChecked, abMD5);
}

TEST_F(TWindowTest, DuringARunTheAlgorithmAndRunStopClearStayPut) {
  LoadDataFolder();
  Choose(abMD5);
  bool tried = false;
  // Fires once, at the first pump while the run is calculating, and tries every command that must
  // stay put during a run.
  Port.OnPump = [&] {
    if (tried || Window.inStatus() != vsCalc) return;
    tried = true;
    Window.AlgorithmMenuChosen(abSHA1);
    Window.AlgorithmMenuChosen(abXXH3_128);  // an item without a button alike
    Window.AlgorithmButtonPressed(abSHA1);   // locked
    Window.btnRunClick();
    Window.btnClearClick();
    EXPECT_EQ(Window.inStatus(), vsCalc);
  };
  Window.btnRunClick();
  EXPECT_TRUE(tried);
  EXPECT_EQ(Window.SelectedAlgButton(), abMD5);
  EXPECT_EQ(Port.MenuChecked, abMD5);
  // A 32-character digest is MD5's hex length, so the run kept MD5 despite the tries.
  EXPECT_EQ(Node("a.txt")->Data.Digest.size(), 32u);
  EXPECT_TRUE(Port.Messages.empty());
}

// Stop while idle leaves the status at vsWait. After a run has ended, Run and Stop add nothing to
// the log.
TEST_F(TWindowTest, StopWhenIdleAndRunAfterTheEndDoNothing) {
  LoadDataFolder();
  Choose(abMD5);
  Window.btnStopClick();
  EXPECT_EQ(Window.inStatus(), vsWait);
  Window.btnRunClick();
  std::size_t logged = Port.Log.size();
  Window.btnStopClick();
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Port.Log.size(), logged) << "no second run";
}

// Pairs a list's algorithm code with the button it must select, or nullopt when none should be
// selected.
struct TListAlgoCase {
  TListAlgo Code;
  TAlgChoice Button;
};

// Lets gtest print a case by its numeric code.
std::ostream& operator<<(std::ostream& out, const TListAlgoCase& c) { return out << "code " << int(c.Code); }

class ListAlgorithms : public TWindowTest, public ::testing::WithParamInterface<TListAlgoCase> {};

TEST_P(ListAlgorithms, SelectTheirButton) {
  Window.SelectListAlgorithm(GetParam().Code);
  EXPECT_EQ(Window.SelectedAlgButton(), GetParam().Button);
  EXPECT_EQ(Port.ButtonDown, GetParam().Button);
  EXPECT_EQ(Port.MenuChecked, GetParam().Button);
}

// Codes that have no button (laUnknown, Tiger, Haval, SHA384 and an out-of-range 200) must leave
// every button up and every item unchecked.
INSTANTIATE_TEST_SUITE_P(Codes, ListAlgorithms,
                         ::testing::Values(TListAlgoCase{laMD5, abMD5}, TListAlgoCase{laWhirlpool, abWhirlpool},
                                           TListAlgoCase{laKeccak256, abKeccak}, TListAlgoCase{laRipeMD160, abRIPEMD},
                                           TListAlgoCase{laSHA1, abSHA1}, TListAlgoCase{laSHA256, abSHA256},
                                           TListAlgoCase{laSHA512, abSHA512}, TListAlgoCase{laUnknown, std::nullopt},
                                           TListAlgoCase{laTiger, std::nullopt}, TListAlgoCase{laHaval, std::nullopt},
                                           TListAlgoCase{laSHA384, std::nullopt},
                                           TListAlgoCase{laBLAKE3, abBLAKE3}, TListAlgoCase{laXXH3_128, abXXH3_128},
                                           TListAlgoCase{200, std::nullopt}));

// Each button's tag is checked, and so is the mapping back from the tag's low byte. Keccak's -1
// masked with 0xFF gives 255, which must still map to abKeccak.
TEST_F(TWindowTest, ButtonTagsAreTheRegistryNumbers) {
  const std::pair<TAlgorithm, int> tags[] = {{abMD5, 1},  {abWhirlpool, 8}, {abKeccak, -1}, {abRIPEMD, 2},
                                             {abSHA1, 3}, {abSHA256, 5},    {abSHA512, 7},   {abBLAKE3, 9},  {abXXH3_128, 10}};
  for (auto [button, tag] : tags) {
    EXPECT_EQ(AlgButtonTag(button), tag);
    EXPECT_EQ(AlgorithmOfDigestAlgo(static_cast<TDigestAlgo>(tag & 0xFF)), button);
  }
}

// An algorithm with a menu item only is chosen, run, written into its list and
// selected again by that list, under the same rules as the seven.
TEST_F(TWindowTest, AMenuOnlyAlgorithmFollowsTheRulesOfTheButtons) {
  std::string folder = Disk.MakeFolder("fast");
  WriteWholeFile(folder + "/a.txt", "abc");
  Drop({folder});
  // XXH3-128 has a menu item but no button, yet choosing it shows as a button held down.
  Window.AlgorithmMenuChosen(abXXH3_128);
  EXPECT_EQ(Window.SelectedAlgButton(), abXXH3_128);
  EXPECT_EQ(Port.ButtonDown, abXXH3_128) << "in force, as a button held down";
  EXPECT_EQ(Port.MenuChecked, abXXH3_128);
  Window.AlgorithmMenuChosen(abXXH3_128);
  EXPECT_EQ(Port.MenuChecked, abXXH3_128) << "its own item does not release it";
  Window.btnRunClick();
  EXPECT_EQ(Node("a.txt")->Data.Digest, "06B05AB6733A618578AF5F94892F3950");
  // The written list names its algorithm on a CRLF-delimited line; dropping the list later selects
  // XXH3-128 again from that line.
  EXPECT_NE(ReadWholeFile(folder + "/fast.foh").find("\r\nalgorithm: XXH3-128\r\n"), std::string::npos);

  // After the run a change asks first; No keeps it.
  Port.Answers.push_back(IDNO);
  Choose(abSHA1);
  EXPECT_EQ(Window.SelectedAlgButton(), abXXH3_128);
  EXPECT_EQ(Port.ButtonDown, abXXH3_128);

  Port.Answers.push_back(IDYES);
  Window.btnClearClick();
  EXPECT_EQ(Port.MenuChecked, std::nullopt);
  Drop({folder + "/fast.foh"});
  EXPECT_EQ(Window.SelectedAlgButton(), abXXH3_128);
  EXPECT_EQ(Port.MenuChecked, abXXH3_128);
  // The check's lock covers its item and the others alike.
  Window.AlgorithmMenuChosen(abMD5);
  Window.AlgorithmButtonPressed(abMD5);
  EXPECT_EQ(Window.SelectedAlgButton(), abXXH3_128);
  Window.btnRunClick();
  EXPECT_EQ(Node("a.txt")->Data.CheckCode, ncGood);
}

// A filter button does nothing until its result occurs. Removing b.txt before the run gives a
// missing result, so the ncMiss filter hides a.txt, and AllResults shows everything again.
TEST_F(TWindowTest, FilterButtonsActOnlyWhenTheirResultIsShown) {
  std::string folder = LoadDataFolder();
  Window.FilterButtonClick(ncGood);  // inert: no good file yet
  EXPECT_TRUE(Window.AllShown());
  Choose(abMD5);
  std::remove((folder + "/b.txt").c_str());
  Window.btnRunClick();
  Window.FilterButtonClick(ncMiss);
  EXPECT_FALSE(Window.AllShown());
  EXPECT_FALSE(Node("a.txt")->IsVisible());
  Window.FilterButtonClick(AllResults);
  EXPECT_TRUE(Window.AllShown());
  EXPECT_TRUE(Node("a.txt")->IsVisible());
}

}  // namespace
