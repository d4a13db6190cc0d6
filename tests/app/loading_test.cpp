// Loading pending paths behind the precheck window: from the command line, by
// drops and by the open commands; hash lists, missing paths, Abort, and paths
// that arrive while a loading runs.

#include "filelist/assertion.h"
#include "hashlist/list_file.h"
#include "window_fixture.h"

namespace {

// The command line has one missing path and one folder. The missing path gives a single message,
// and the folder becomes the only root, loaded behind one precheck window that is closed again by
// the end.
TEST_F(TWindowTest, CommandLineLoadsOnceAndReportsMissingPaths) {
  std::string missing = Disk.At("gone");
  std::string folder = Disk.MakeFolder("photos");
  Disk.MakeFile("photos/a.txt", 3);
  Window.FormActivate({missing, folder});
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "'" + missing + "' can't load!");
  EXPECT_EQ(Port.Messages[0].Caption, "Infomation");
  EXPECT_EQ(Port.Messages[0].Flags, 0x40u);
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{folder});
  EXPECT_EQ(Window.inKind(), vkCalc);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_TRUE(Window.ParamsTaken());
  EXPECT_EQ(Port.PrecheckShows, 1);
  EXPECT_FALSE(Port.PrecheckOpen);
  // With one root folder holding one file, the read-outs show 0 folders and 1 file.
  EXPECT_EQ(Port.ReadOuts[roFolds], "0");
  EXPECT_EQ(Port.ReadOuts[roFiles], "1");

  // ParamsTaken stays set after the first activation, so the same arguments never load twice.
  Window.FormActivate({missing, folder});
  EXPECT_EQ(Port.PrecheckShows, 1) << "a later activation loads nothing";
}

// With no arguments, ParamsTaken stays false across both activations and no precheck window is
// shown.
TEST_F(TWindowTest, StartWithoutArgumentsLoadsNothing) {
  Window.FormActivate({});
  Window.FormActivate({});
  EXPECT_EQ(Port.PrecheckShows, 0);
  EXPECT_FALSE(Window.ParamsTaken());
  EXPECT_EQ(Window.inKind(), vkblank);
}

// A list as first path makes a check list. MD5 is selected, pressed and checked in the menu, while
// the algorithm is locked and drops are refused, so FilesDropped returns false.
TEST_F(TWindowTest, HashListAsFirstPathBecomesACheckList) {
  std::string list = LoadCheckList();
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_EQ(Port.TreeColor, CheckGreen);
  EXPECT_EQ(Window.SelectedAlgButton(), abMD5);
  EXPECT_EQ(Port.ButtonDown, abMD5) << "selected although locked";
  EXPECT_EQ(Port.MenuChecked, abMD5);
  EXPECT_FALSE(Port.CanDone);
  EXPECT_FALSE(Port.AcceptsDrops);
  EXPECT_FALSE(Window.FilesDropped({Disk.MakeFolder("late")}));
  EXPECT_EQ(Port.ReadOuts[roFolds], "0");
  EXPECT_EQ(Port.ReadOuts[roFiles], "2");
  EXPECT_TRUE(HasResult(Port.FilterBar, AllResults));
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{Disk.At("checked")});
}

// A list counts only as the first path. First, the folder after it is ignored. Second, after the
// folder it is left out of a calculation list. Third, dropped alone onto a calculation list, it
// adds nothing.
TEST_F(TWindowTest, HashListBesideAFolderCountsOnlyWhenFirst) {
  std::string list = LoadCheckList();
  Port.Answers = {IDYES};
  Window.btnClearClick();
  std::string folder = Disk.MakeFolder("other");
  Disk.MakeFile("other/x.bin", 10);

  Drop({list, folder});
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{Disk.At("checked")});

  Port.Answers = {IDYES};
  Window.btnClearClick();
  Drop({folder, list});
  EXPECT_EQ(Window.inKind(), vkCalc);
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{folder}) << "the list file is left out";

  Drop({list});
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{folder}) << "a list onto a calculation list adds nothing";
  EXPECT_EQ(Window.inKind(), vkCalc);
}

// The window calls this list corrupted and refuses it with one warning. The folder after it is not
// loaded, and the window is left blank and waiting.
TEST_F(TWindowTest, RefusedListLeavesTheListEmptyAndLoadsNothingMore) {
  std::string list = Disk.MakeFile("bad/bad.foh");
  WriteWholeFile(list, FohList({.SelfDigest = std::string(32, '0')}, CrLfLines({"000 \\bad"})));
  Drop({list, Disk.MakeFolder("next")});
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "Hash file is corrupted, can't load in.");
  EXPECT_EQ(Port.Messages[0].Caption, "Warning");
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_EQ(Window.inStatus(), vsWait);
}

// A header whose Folds is not a number raises TListFileError out of Drop. Loading is still over,
// the precheck window is closed, and a later drop loads normally.
TEST_F(TWindowTest, ListWhoseHeaderCannotBeReadEndsTheLoadingButNotTheWindow) {
  std::string list = Disk.MakeFile("odd/odd.foh");
  WriteWholeFile(list, FohList({.Folds = "many"}, CrLfLines({"000 \\odd"})));
  EXPECT_THROW(Drop({list}), TListFileError);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_FALSE(Window.Loading());
  EXPECT_FALSE(Port.PrecheckOpen);
  Drop({Disk.MakeFolder("after")});
  EXPECT_EQ(Window.inKind(), vkCalc);
}

// Roots are sorted as they are added, folders before files and each by name. So zeta, file10.txt,
// alpha become alpha, zeta, file10.txt.
TEST_F(TWindowTest, EachAddedPathIsSortedIn) {
  std::string zeta = Disk.MakeFolder("zeta");
  std::string alpha = Disk.MakeFolder("alpha");
  std::string file = Disk.MakeFile("file10.txt", 1);
  Drop({zeta, file, alpha});
  EXPECT_EQ(RootNames(Window.vst()), (std::vector<std::string>{alpha, zeta, file}));
}

// An entry left out only for its name is named in one warning over the window,
// after the root is in the list; the rest of the folder is there.
TEST_F(TWindowTest, EntriesLeftOutForTheirNamesAreNamed) {
  std::string folder = Disk.MakeFolder("photos");
  Disk.MakeFile("photos/a.txt", 3);
  // The name photos.old.foh is kept for the list's backup, so the entry is left out and named.
  // roFiles then counts only a.txt.
  Disk.MakeFile("photos/photos.old.foh", 5);
  Window.FormActivate({folder});
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "These entries are left out of '" + folder +
                                       "/photos.foh': their names are kept for the list, its backup and the "
                                       "temporary files of its saves, but they hold no list of this program.\n" +
                                       folder + "/photos.old.foh");
  EXPECT_EQ(Port.Messages[0].Caption, "Warning");
  EXPECT_EQ(Port.Messages[0].Flags, 0x30u);
  EXPECT_EQ(Port.ReadOuts[roFiles], "1");
  EXPECT_EQ(Window.inKind(), vkCalc);
}

// A trailing slash still matches the loaded folder, so one message names it and the tree keeps its
// single node.
TEST_F(TWindowTest, AlreadyLoadedPathsAreNamed) {
  std::string folder = Disk.MakeFolder("twice");
  Drop({folder});
  Drop({folder + "/"});
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "'" + folder + "' has already loaded.");
  EXPECT_EQ(Window.vst().TotalCount(), 1u);
}

TEST_F(TWindowTest, AbortWhileAddingRemovesThatRootAndLoadsNoMore) {
  std::string first = Disk.MakeFolder("first");
  Disk.MakeFile("first/keep.txt", 1);
  Drop({first});
  std::string big = Disk.MakeFolder("big");
  for (int i = 0; i < 20; ++i) Disk.MakeFile("big/f" + std::to_string(i), 1);
  std::string later = Disk.MakeFolder("later");
  // The abort comes once five files of big are scanned. Big is removed again, later is never
  // loaded, and first stays as it was.
  Port.OnPump = [this] {
    if (Window.ScanCounters().ScanFiles == 5) Port.Abort();
  };
  Drop({big, later});
  Port.OnPump = nullptr;
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "You have abort a file or fold to load.");
  EXPECT_EQ(Port.Messages[0].Caption, "Information");
  EXPECT_EQ(Port.Messages[0].Flags, 0x40u);
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{first});
  EXPECT_EQ(Port.ReadOuts[roFiles], "1");
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_FALSE(Port.PrecheckOpen);
}

// Aborting the only root empties the tree, so the kind falls back to blank.
TEST_F(TWindowTest, AbortOfTheOnlyRootLeavesTheWindowBlank) {
  std::string big = Disk.MakeFolder("big");
  for (int i = 0; i < 5; ++i) Disk.MakeFile("big/f" + std::to_string(i), 1);
  Port.OnPump = [this] {
    if (Window.ScanCounters().ScanFiles == 2) Port.Abort();
  };
  Drop({big});
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Port.Texts(), std::vector<std::string>{"You have abort a file or fold to load."});
}

TEST_F(TWindowTest, AbortWhileAListIsReadLoadsItUnchecked) {
  std::string list = LoadCheckList();
  Port.Answers = {IDYES};
  Window.btnClearClick();
  std::remove(Disk.At("checked/a.txt").c_str());
  std::remove(Disk.At("checked/b.txt").c_str());
  Port.Messages.clear();
  Port.OnPump = [this] {
    // Both listed files were removed beforehand, yet both are marked 1 afterwards, because the
    // abort stops their test on disk. The user is told a full check is needed.
    if (!Window.vst().IsEmpty()) Port.Abort();  // once the first entry is made
  };
  Drop({list});
  Port.OnPump = nullptr;
  EXPECT_EQ(Port.Texts(),
            std::vector<std::string>{"You have abort files precheck, so you have to take a fully hash check."});
  EXPECT_EQ(Port.Messages[0].Caption, "Information");
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Marks(Window.vst()), "checked:0 a.txt:1 b.txt:1") << "entries after the abort are not tested";
}

TEST_F(TWindowTest, PathsArrivingDuringALoadingAreRefused) {
  std::string folder = Disk.MakeFolder("slow");
  Disk.MakeFile("slow/a", 1);
  std::string intruder = Disk.MakeFolder("intruder");
  bool tried = false;
  // Inside the loading, a drop, an activation and an open-fold choice are all refused. The pending
  // paths still hold only the folder being loaded.
  Port.OnPump = [&] {
    if (tried || !Window.Loading()) return;
    tried = true;
    EXPECT_FALSE(Window.FilesDropped({intruder}));
    Window.FormActivate({intruder});
    Window.OpenFoldChosen(intruder);
    EXPECT_EQ(Window.PendingPaths(), std::vector<std::string>{folder});
  };
  Window.FormActivate({folder});
  EXPECT_TRUE(tried);
  EXPECT_EQ(RootNames(Window.vst()), std::vector<std::string>{folder});
  EXPECT_EQ(Port.PrecheckShows, 1);
}

TEST_F(TWindowTest, PathThatEmptiesTheListEndsTheLoadingCleanly) {
  std::string list = LoadCheckList();
  Port.Answers = {IDYES};
  Window.btnClearClick();
  Port.Messages.clear();
  // The list is no first path, so it is left out; the list is then a calculation
  // list without nodes, which clears itself and the paths still pending.
  Drop({Disk.At("gone"), list, Disk.MakeFolder("never")});
  // Only the missing path is reported. The list left out and the folder never loaded give no
  // message, and the pending paths are emptied.
  EXPECT_EQ(Port.Texts(), std::vector<std::string>{"'" + Disk.At("gone") + "' can't load!"});
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_FALSE(Port.PrecheckOpen);
  EXPECT_TRUE(Window.PendingPaths().empty());
}

struct TOpenCase {
  VSTKind Kind;
  VSTStatus Status;
  bool Allowed;
};

std::ostream& operator<<(std::ostream& out, const TOpenCase& c) {
  return out << "kind " << int(c.Kind) << ", status " << int(c.Status);
}

class OpenCommands : public TWindowTest, public ::testing::WithParamInterface<TOpenCase> {};

TEST_P(OpenCommands, AreAllowedOnlyWhileAListIsPutTogether) {
  const TOpenCase& c = GetParam();
  AtState(c.Kind, c.Status, [&] {
    std::size_t shown = Port.Messages.size();
    // Each refused command shows its own message, so two are added for the pair and the last one
    // holds the text checked below.
    for (TOpenCommand command : {ocOpenFold, ocOpenFile}) EXPECT_EQ(Window.CanAddPaths(command), c.Allowed);
    if (c.Allowed) {
      EXPECT_EQ(Port.Messages.size(), shown);
    } else {
      ASSERT_EQ(Port.Messages.size(), shown + 2);
      EXPECT_EQ(Port.Messages.back().Text, "Not allow this command in current state");
      EXPECT_EQ(Port.Messages.back().Caption, "Information");
      EXPECT_EQ(Port.Messages.back().Flags, 0x40u);
    }
  });
}

// Only a blank or a calculation list that is waiting accepts the open commands; every other kind
// and status pair refuses them.
INSTANTIATE_TEST_SUITE_P(States, OpenCommands,
                         ::testing::Values(TOpenCase{vkblank, vsWait, true}, TOpenCase{vkCalc, vsWait, true},
                                           TOpenCase{vkCalc, vsCalc, false}, TOpenCase{vkCalc, vsStop, false},
                                           TOpenCase{vkCalc, vsEnd, false}, TOpenCase{vkCheck, vsWait, false},
                                           TOpenCase{vkCheck, vsCalc, false}, TOpenCase{vkCheck, vsStop, false},
                                           TOpenCase{vkCheck, vsEnd, false}));

TEST_F(TWindowTest, OpenCommandsLoadWhatTheDialogsChose) {
  std::string folder = Disk.MakeFolder("chosen");
  // A chosen folder is also kept as LastFold. Chosen files are then sorted in after it as further
  // roots.
  Window.OpenFoldChosen(folder);
  EXPECT_EQ(Window.LastFold(), folder);
  std::string a = Disk.MakeFile("one.txt", 1);
  std::string b = Disk.MakeFile("two.txt", 2);
  Window.OpenFilesChosen({a, b});
  EXPECT_EQ(RootNames(Window.vst()), (std::vector<std::string>{folder, a, b}));
  try {
    // An empty choice is an internal error raised as TAssertionFailure, so reaching ADD_FAILURE
    // means none was raised.
    Window.OpenFilesChosen({});
    ADD_FAILURE() << "no internal error";
  } catch (const TAssertionFailure& failure) {
    EXPECT_EQ(failure.Line(), 894);
  }
}

}  // namespace
