// ClearAll: back to the start-up state, after a question when there is
// anything to clear.

#include <unistd.h>

#include "window_fixture.h"

namespace {

// BuildBusyWindow moves every value that ClearAll resets away from its start, so each assertion in
// the tests below shows a real reset.
class ClearTest : public TWindowTest {
 protected:
  // A calculation list chosen with "Open Fold...", stopped after its first file,
  // with a filter on: every value that ClearAll resets is away from its start.
  void BuildBusyWindow() {
    std::string folder = Disk.MakeFolder("data");
    WriteWholeFile(folder + "/a.txt", "abc");
    WriteWholeFile(folder + "/b.txt", "hello");
    ::symlink("/nonexistent/veltrane", (folder + "/gone").c_str());  // missing from the start
    Window.OpenFoldChosen(folder);
    Choose(abMD5);
    // Stops the run as soon as one file is done, leaving the status at vsStop with a single result
    // and a current node.
    Port.OnPump = [this] {
      if (Window.DoneCount() == 1) Window.btnStopClick();
    };
    Window.btnRunClick();
    Port.OnPump = nullptr;
    // The dangling link gives a missing result, so this filter takes effect and AllShown turns
    // false, which ClearAll must undo.
    Window.FilterButtonClick(ncMiss);
    ASSERT_EQ(Window.inStatus(), vsStop);
    ASSERT_NE(Window.CurrentNode(), nullptr);
    ASSERT_FALSE(Window.AllShown());
    ASSERT_EQ(Window.LastFold(), folder);
  }
};

TEST_F(ClearTest, NoKeepsEverything) {
  BuildBusyWindow();
  std::string marks = Marks(Window.vst());
  // Answering No to the warning must leave the list, its results and the selected algorithm
  // exactly as they were.
  Port.Answers = {IDNO};
  Window.btnClearClick();
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "This will clear all, continoues?");
  EXPECT_EQ(Port.Messages[0].Caption, "Warning");
  EXPECT_EQ(Port.Messages[0].Flags, 0x34u);
  EXPECT_EQ(Window.inKind(), vkCalc);
  EXPECT_EQ(Window.inStatus(), vsStop);
  EXPECT_EQ(Marks(Window.vst()), marks);
  EXPECT_EQ(Window.DoneCount(), 1);
  EXPECT_EQ(Window.SelectedAlgButton(), abMD5);
}

TEST_F(ClearTest, YesReturnsToTheStartUpState) {
  BuildBusyWindow();
  // TreeLines is switched off first, so that its return to true can only come from the clear.
  Port.TreeLines = false;
  Port.Answers = {IDYES};
  Window.menuClearlistsClick();
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_EQ(Window.CurrentNode(), nullptr);
  EXPECT_EQ(Window.DoneCount(), 0);
  EXPECT_EQ(Window.LastFold(), "");
  EXPECT_EQ(Window.PresentResults(), 0);
  EXPECT_TRUE(Window.AllShown());
  EXPECT_TRUE(Window.PendingPaths().empty());
  EXPECT_TRUE(Window.ParamsTaken()) << "a cleared list never loads the command line again";
  EXPECT_EQ(Window.SelectedAlgButton(), std::nullopt);
  EXPECT_EQ(Port.ButtonDown, std::nullopt);
  EXPECT_EQ(Port.MenuChecked, std::nullopt);
  EXPECT_TRUE(Port.CanDone);
  EXPECT_TRUE(Port.AcceptsDrops);
  EXPECT_TRUE(Port.TreeLines);
  EXPECT_EQ(Port.Indent, 18);
  EXPECT_EQ(Port.TreeColor, CalculationBlue);
  EXPECT_EQ(Port.ReadOuts[roPercent], "---");
  EXPECT_EQ(Port.ReadOuts[roFolds], "---");
  EXPECT_EQ(Port.ReadOuts[roFiles], "---");
  EXPECT_EQ(Port.FilterBar, 0);

  // A folder activated after the clear is not loaded, because the command-line paths already count
  // as taken.
  Window.FormActivate({Disk.MakeFolder("later")});
  EXPECT_TRUE(Window.vst().IsEmpty());
}

// Clearing a loaded check list also lifts its lock: drops are accepted again, no algorithm is held
// down, and the tree returns to the calculation colour.
TEST_F(ClearTest, CheckListClearsTooAndUnlocks) {
  LoadCheckList();
  Port.Answers = {IDYES};
  Window.btnClearClick();
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_TRUE(Port.CanDone);
  EXPECT_TRUE(Port.AcceptsDrops);
  EXPECT_EQ(Port.ButtonDown, std::nullopt);
  EXPECT_EQ(Port.MenuChecked, std::nullopt);
  EXPECT_EQ(Port.TreeColor, CalculationBlue);
}

// Deleting the only root empties the window with no question and releases the algorithm.
TEST_F(ClearTest, DeletingTheLastRootClearsWithoutAQuestion) {
  std::string folder = LoadDataFolder();
  Choose(abSHA1);
  Window.vst().Select(Window.vst().GetFirst());
  Window.mDeleteClick();
  EXPECT_TRUE(Port.Messages.empty());
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Window.SelectedAlgButton(), std::nullopt);
  EXPECT_EQ(Port.ReadOuts[roFiles], "---");
}

// On an empty window Clear asks nothing. During a run, both clear commands are tried once from the
// pump and ignored, and the run still reaches its end.
TEST_F(ClearTest, ClearDoesNothingOnAnEmptyListOrDuringARun) {
  Window.btnClearClick();
  EXPECT_TRUE(Port.Messages.empty());
  LoadDataFolder();
  Choose(abMD5);
  bool tried = false;
  Port.OnPump = [&] {
    if (tried || Window.inStatus() != vsCalc) return;
    tried = true;
    Window.btnClearClick();
    Window.menuClearlistsClick();
  };
  Window.btnRunClick();
  EXPECT_TRUE(tried);
  EXPECT_TRUE(Port.Messages.empty());
  EXPECT_EQ(Window.inStatus(), vsEnd);
}

}  // namespace
