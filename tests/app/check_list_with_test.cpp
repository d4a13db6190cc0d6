// A list that a reader of the caller's reads (the command line's checksum
// lists) becomes the checking list just as a hash list given on the command
// line does, and a refusal leaves the window as it was.

#include "window_fixture.h"

namespace {

TEST_F(TWindowTest, ACallersListIsReadBehindThePrecheckAndBecomesTheCheckingList) {
  std::string folder = Disk.MakeFolder("sums");
  WriteWholeFile(Disk.MakeFile("sums/a.txt"), "abc");
  Disk.MakeFile("sums/SHA1SUMS");
  bool readBehindPrecheck = false;
  // The caller's reader fills the tree itself: a root record for the folder with its counts, then
  // one waiting file carrying the SHA1 digest of "abc". It returns the list's algorithm and
  // records whether the precheck was open while it ran.
  Window.LoadCheckListWith(folder + "/SHA1SUMS", [&](TFileTree& tree, TMainWindowPort&, TScanCounters&) {
    readBehindPrecheck = Port.PrecheckOpen;
    TTreeNode* root = tree.InsertNode(tree.RootNode(), amAddChildLast);
    root->Data = {.Layout = nlFlat, .Name = folder, .Size = -1};
    tree.SetCounts(root, {.FoldCount = 0, .FileCount = 1});
    TTreeNode* file = tree.InsertNode(tree.RootNode(), amAddChildLast);
    file->Data = {.Layout = nlFlat,
                  .IsFile = 1,
                  .CheckCode = ncWait,
                  .Digest = "A9993E364706816ABA3E25717850C26C9CD0D89D",
                  .Name = "a.txt",
                  .Size = 3};
    return laSHA1;
  });
  EXPECT_TRUE(readBehindPrecheck);
  // The precheck is shown exactly once for the whole load.
  EXPECT_EQ(Port.PrecheckShows, 1);
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Window.inStatus(), vsWait);
  // The algorithm the reader returned selects its button, and the check list leaves nothing to be
  // done.
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA1);
  EXPECT_FALSE(Port.CanDone);
  EXPECT_EQ(Port.ReadOuts[roFiles], "1");

  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Marks(Window.vst()), "sums:0 a.txt:3");

  Window.FormActivate({folder});
  // Activating the window afterwards with a path must not start a second load or show the precheck
  // again.
  EXPECT_EQ(Port.PrecheckShows, 1) << "the paths count as taken";
}

TEST_F(TWindowTest, ACallersListThatIsRefusedLeavesTheWindowEmpty) {
  std::string folder = Disk.MakeFolder("sums");
  bool read = false;
  Window.LoadCheckListWith(Disk.MakeFile("sums/SHA1SUMS"), [&](TFileTree&, TMainWindowPort&, TScanCounters&) {
    read = true;
    // Returning laUnknown is how a reader refuses its list.
    return laUnknown;
  });
  EXPECT_TRUE(read);
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_TRUE(Window.vst().IsEmpty());
  // After a refusal the window stays blank and accepts new paths, as the later drop shows.
  EXPECT_TRUE(Port.CanDone);

  Drop({folder});
  EXPECT_EQ(Window.inKind(), vkCalc) << "paths dropped later load as ever";
}

}  // namespace
