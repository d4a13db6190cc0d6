/*
 * Checks the folder listing and the scan that builds the file tree. TFolderListing reads a folder
 * descriptor in fixed batches. TFolderScan.AddPath lists folders before files, keeps listing order
 * within each group, and counts folders and files on the root only. It also leaves out marked hash
 * lists, refuses a root already loaded, and stops on Abort. It drives the progress bar, lists
 * links to folders without entering them, and caps depth at 255. The fixture's Add repeats what
 * the loading does: counters zeroed, a precheck window, the marker test and a clock that stands
 * still, all under a painting pause.
 */
#include "filelist/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "fake_precheck.h"
#include "filelist/assertion.h"
#include "filelist/folder_listing.h"
#include "filelist/node_path.h"
#include "moved_clock.h"
#include "quiet_tree_observer.h"
#include "temp_folder.h"
#include "tree_outline.h"

namespace {

// Stands in for the hash list layer's recognition test: a ".foh" file whose
// first line is the marker below is a list; any other file is not.
bool IsMarkedList(const std::string& path) {
  // Only a name ending in ".foh" is read at all. A missing file leaves the line empty, so the test
  // answers false.
  if (path.size() < 4 || path.compare(path.size() - 4, 4, ".foh") != 0) return false;
  std::string line;
  std::getline(std::ifstream(path), line);
  return line == "LIST";
}

// The raw readdir order without "." and "..", which the scan is expected to keep within folders
// and within files.
std::vector<std::string> ListingOrder(const std::string& folder) {
  std::vector<std::string> names;
  DIR* listing = ::opendir(folder.c_str());
  while (const dirent* entry = ::readdir(listing)) {
    std::string name = entry->d_name;
    if (name != "." && name != "..") names.push_back(name);
  }
  ::closedir(listing);
  return names;
}

class FolderScanTest : public testing::Test {
 protected:
  // As the loading does it: counters zeroed, painting suspended around the call.
  TTreeNode* Add(const std::string& path, std::uint8_t isFile = 0) {
    Counters = {};
    // The clock stands still, so no half second passes unless a test moves it.
    TFolderScan scan(Tree, &Precheck, Counters, IsMarkedList, Clock.Now());
    // Declared after the scan, so the pause ends before the scan is destroyed.
    TPaintingPause pause(Tree);
    return scan.AddPath(nullptr, path, isFile, 0);
  }

  TTempFolder Disk;
  TFileTree Tree;
  TFakePrecheck Precheck;
  TScanCounters Counters;
  TMovedClock Clock;
};

// A batch far smaller than the folder's listing, so that the listing takes many
// calls and its records run across their ends.
TEST(FolderListing, GivesEveryEntryOnceInListingOrderAcrossBatches) {
  TTempFolder disk;
  std::string folder = disk.MakeFolder("many");
  // Names of 1 to 40 'n's plus the index give records of many lengths, so some straddle the
  // 512-byte batch ends.
  for (int i = 0; i < 300; ++i) disk.MakeFile("many/" + std::string(1 + i % 40, 'n') + std::to_string(i));
  disk.MakeFolder("many/sub");
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<char> batch(512);
  TFolderListing listing(fd, batch);
  std::vector<std::string> names;
  for (TFolderListing::TEntry entry; listing.Next(entry);) {
    names.push_back(entry.Name);
    if (names.back() == "sub") {
      // Some filesystems do not report types, so DT_UNKNOWN is accepted.
      EXPECT_TRUE(entry.Type == DT_DIR || entry.Type == DT_UNKNOWN);
    }
  }
  ::close(fd);
  // 300 files plus "sub".
  EXPECT_EQ(names.size(), 301u);
  EXPECT_EQ(names, ListingOrder(folder));
}

// A descriptor that is no folder gives no entries rather than an error.
TEST(FolderListing, OfADescriptorThatIsNoFolderIsEmpty) {
  TTempFolder disk;
  int fd = ::open(disk.MakeFile("file", 10).c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  std::vector<char> batch(4096);
  TFolderListing listing(fd, batch);
  TFolderListing::TEntry entry;
  EXPECT_FALSE(listing.Next(entry));
  ::close(fd);
}

TEST_F(FolderScanTest, AnEmptyFolderIsARootWithNothingBelow) {
  // The trailing slash does not survive into the root's name.
  TTreeNode* root = Add(Disk.MakeFolder("empty") + "/");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Data.Name, Disk.At("empty"));
  EXPECT_EQ(root->ChildCount(), 0u);
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, 0);
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 0);
  EXPECT_EQ(root->Data.CheckCode, ncNone);
  EXPECT_EQ(root->Data.Layout, nlTree);
  EXPECT_EQ(root->Data.Size, -1);
  EXPECT_TRUE(Precheck.Messages.empty());
}

TEST_F(FolderScanTest, SubfoldersComeFirstAndAreScannedWhereTheyAreMet) {
  Disk.MakeFile("r/sub/x.txt", 3);
  Disk.MakeFile("r/y.txt", 5);
  TTreeNode* root = Add(Disk.At("r"));
  EXPECT_EQ(OutlineBelow(Tree, root), "sub(x.txt) y.txt");
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, 1);
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 2);

  const TTreeNode* sub = Tree.GetFirstChild(root);
  const TTreeNode* x = Tree.GetFirstChild(sub);
  EXPECT_EQ(sub->Data.Depth, 1);
  // Counts are kept on roots only; every node below has -1.
  EXPECT_EQ(Tree.CountsOf(sub).FoldCount, -1);
  EXPECT_EQ(x->Data.Depth, 2);
  EXPECT_EQ(x->Data.IsFile, 1);
  // A file waits for its later test as ncWait, with the size the listing gave.
  EXPECT_EQ(x->Data.CheckCode, ncWait);
  EXPECT_EQ(x->Data.Size, 3);
  EXPECT_EQ(Tree.CountsOf(x).FileCount, -1);
  EXPECT_EQ(NodePath(Tree, x), Disk.At("r/sub/x.txt"));
}

TEST_F(FolderScanTest, TheWindowHearsTheCountsGrowAsEntriesAreMet) {
  Disk.MakeFile("r/sub/x.txt");
  Disk.MakeFile("r/sub/deeper/z.txt");
  Disk.MakeFile("r/y.txt");
  TTreeNode* root = Add(Disk.At("r"));
  ASSERT_FALSE(Precheck.Found.empty());
  // The pairs are compared as (folders, files), in order, so the reported counts never go back in
  // that order.
  EXPECT_TRUE(std::is_sorted(Precheck.Found.begin(), Precheck.Found.end()));
  EXPECT_EQ(Precheck.Found.back(), std::make_pair(Tree.CountsOf(root).FoldCount, Tree.CountsOf(root).FileCount));
  // The two folders are "sub" and "deeper", and the three files are x, z and y.
  EXPECT_EQ(Precheck.Found.back(), std::make_pair(2, 3));
}

TEST_F(FolderScanTest, KeepsListingOrderWithinFoldersAndWithinFiles) {
  for (const char* name : {"m", "b", "zz", "a1", "q"}) Disk.MakeFile(std::string("r/") + name + ".f");
  for (const char* name : {"k", "c", "x"}) Disk.MakeFolder(std::string("r/") + name);
  std::vector<std::string> folders, files;
  // The expected outline lists folders first, then files, each group in raw listing order. The
  // final pop_back drops the trailing space.
  for (const std::string& name : ListingOrder(Disk.At("r"))) (name.ends_with(".f") ? files : folders).push_back(name);
  std::string expected;
  for (const std::string& name : folders) expected += name + " ";
  for (const std::string& name : files) expected += name + " ";
  expected.pop_back();

  EXPECT_EQ(OutlineBelow(Tree, Add(Disk.At("r"))), expected);
}

TEST_F(FolderScanTest, NewRootsComeFirstUntilTheTreeIsSorted) {
  Add(Disk.MakeFolder("one"));
  // The file root added second comes out first.
  Add(Disk.MakeFile("two.txt"), 1);
  EXPECT_EQ(Tree.GetFirst()->Data.Name, Disk.At("two.txt"));
}

TEST_F(FolderScanTest, HashListsAreLeftOutButLookAlikesAreNot) {
  Disk.MakeFile("r/a.txt");
  std::ofstream(Disk.At("r/r.foh")) << "LIST\n";
  std::ofstream(Disk.At("r/fake.foh")) << "not a list\n";
  TTreeNode* root = Add(Disk.At("r"));
  // The two files are a.txt and fake.foh; the marked r.foh is not counted.
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 2);
  EXPECT_EQ(OutlineBelow(Tree, root).find("r.foh"), std::string::npos);
  EXPECT_NE(OutlineBelow(Tree, root).find("fake.foh"), std::string::npos);

  // Added on its own, a marked list is refused, and the tree keeps its three nodes: r, a.txt and
  // fake.foh.
  EXPECT_EQ(Add(Disk.At("r/r.foh"), 1), nullptr);
  EXPECT_EQ(Tree.TotalCount(), 3u);
}

TEST_F(FolderScanTest, ASecondAddOfTheSameRootIsRefusedWithANotice) {
  Disk.MakeFile("r/a.txt");
  Add(Disk.At("r"));
  // Trailing slashes do not make a new root.
  EXPECT_EQ(Add(Disk.At("r") + "//"), nullptr);
  ASSERT_EQ(Precheck.Messages.size(), 1u);
  std::string root = Disk.At("r");
  EXPECT_EQ(Precheck.Messages[0].Text, "'" + root + "' has already loaded.");
  EXPECT_EQ(Precheck.Messages[0].Caption, "Information");
  EXPECT_EQ(Precheck.Messages[0].Flags, 0x40u);
  EXPECT_EQ(Tree.RootNode()->ChildCount(), 1u);

  // Only roots are compared: a folder inside a root may become a root of its own.
  Disk.MakeFolder("r/inner");
  EXPECT_NE(Add(Disk.At("r/inner")), nullptr);
  EXPECT_EQ(Tree.RootNode()->ChildCount(), 2u);
}

TEST_F(FolderScanTest, AFileRootCountsItself) {
  TTreeNode* root = Add(Disk.MakeFile("f.bin", 7), 1);
  EXPECT_EQ(root->Data.IsFile, 1);
  EXPECT_EQ(root->Data.CheckCode, ncWait);
  EXPECT_EQ(root->Data.Size, 7);
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, 0);
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 1);
}

TEST_F(FolderScanTest, AbortStopsAtOnceAndLeavesTheCountsUnknown) {
  for (int i = 0; i < 20; ++i) Disk.MakeFile("r/d/f" + std::to_string(i));
  for (int i = 0; i < 20; ++i) Disk.MakeFile("r/g" + std::to_string(i));
  // The abort comes during the eighth pump.
  Precheck.OnPump = [](TFakePrecheck& p) {
    if (p.Pumps == 8) p.Abort();
  };
  TTreeNode* root = Add(Disk.At("r"));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, -1);
  EXPECT_EQ(Tree.CountsOf(root).FileCount, -1);
  // Pumps: the root level, the root's test, then one per entry; nothing after the abort.
  EXPECT_LE(Tree.TotalCount(), 8u);
  EXPECT_EQ(Precheck.Pumps, 8);

  // Aborted stays true on the same window, so every later Add is refused too.
  EXPECT_EQ(Add(Disk.MakeFolder("later")), nullptr);
}

TEST_F(FolderScanTest, WithoutAPrecheckWindowTheScanIsAnAssertionFailure) {
  // No clock is passed here, and the scan must fail before it adds anything.
  TFolderScan scan(Tree, nullptr, Counters, IsMarkedList);
  try {
    scan.AddPath(nullptr, Disk.Path(), 0, 0);
    FAIL() << "no assertion failure";
  } catch (const TAssertionFailure& failure) {
    EXPECT_STREQ(failure.what(), "Assertion failure (Unit2, line 302)");
  }
}

TEST_F(FolderScanTest, TheProgressBarCyclesAndRestartsAtEveryFolder) {
  // Counts how often the bar goes back to 0 from `from` (30: it wrapped; else: it restarted).
  auto backToZero = [this](bool wrapped) {
    int count = 0;
    for (std::size_t i = 1; i < Precheck.Positions.size(); ++i) {
      EXPECT_LT(Precheck.Positions[i], 31);
      if (Precheck.Positions[i] == 0 && (Precheck.Positions[i - 1] == 30) == wrapped) ++count;
    }
    return count;
  };
  for (int i = 0; i < 40; ++i) Disk.MakeFile("flat/f" + std::to_string(i));
  Add(Disk.At("flat"));
  // Positions run from 0 to 30, and 40 files make the bar wrap once.
  EXPECT_EQ(Precheck.Maximum, 31);
  EXPECT_EQ(backToZero(true), 1);

  Precheck.Positions.clear();
  for (int i = 0; i < 5; ++i) Disk.MakeFile("nested/sub/f" + std::to_string(i));
  Add(Disk.At("nested"));
  // The one subfolder restarts the bar from wherever it stood.
  EXPECT_EQ(backToZero(false), 1);  // the one subfolder
}

// Links to folders are listed but never entered, so loops end and nothing counts twice.
TEST_F(FolderScanTest, LinksToFoldersAreListedButNotEntered) {
  Disk.MakeFile("r/real/a.txt", 2);
  Disk.MakeLink("r/real/loop", "..");
  Disk.MakeLink("r/self", ".");
  Disk.MakeLink("r/top", "/");
  Disk.MakeLink("r/to-file", Disk.At("r/real/a.txt"));
  Disk.MakeLink("r/dangling", Disk.At("nowhere"));
  TTreeNode* root = Add(Disk.At("r"));
  // The links loop, self and top point at folders and are counted as folders, but are never
  // entered. to-file and dangling count as files.
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, 4);  // real, loop, self, top
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 3);  // a.txt, to-file, dangling
  for (const TTreeNode* node = Tree.GetNext(root); node; node = Tree.GetNext(node)) {
    const std::string& name = node->Data.Name;
    if (name == "loop" || name == "self" || name == "top") {
      EXPECT_EQ(node->Data.IsFile, 0) << name;
      EXPECT_EQ(node->Data.CheckCode, ncNone) << name;
      EXPECT_EQ(node->ChildCount(), 0u) << name;
    }
    if (name == "to-file") {
      EXPECT_EQ(node->Data.Size, 2);
      EXPECT_EQ(node->Data.CheckCode, ncWait);
    }
    if (name == "dangling") {
      EXPECT_EQ(node->Data.CheckCode, ncMiss);
    }
  }
}

// Neither entry is opened, so the scan cannot hang on the pipe.
TEST_F(FolderScanTest, FifosAndSocketsAreUnreadableAndNeverBlock) {
  Disk.MakeFifo("r/pipe");
  Disk.MakeSocket("r/sock");
  TTreeNode* root = Add(Disk.At("r"));
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 2);
  for (const TTreeNode* node = Tree.GetFirstChild(root); node; node = Tree.GetNextSibling(node)) {
    EXPECT_EQ(node->Data.CheckCode, ncUnreadable) << node->Data.Name;
  }
}

TEST_F(FolderScanTest, NamesThatAreNotUtf8AreKeptByteForByte) {
  std::string name = "caf\xe9 \xff.txt";
  std::string folderName = "\xc3(";
  Disk.MakeFile("r/" + folderName + "/" + name, 4);
  TTreeNode* root = Add(Disk.At("r"));
  const TTreeNode* folder = Tree.GetFirstChild(root);
  const TTreeNode* file = Tree.GetFirstChild(folder);
  EXPECT_EQ(folder->Data.Name, folderName);
  EXPECT_EQ(file->Data.Name, name);
  EXPECT_EQ(file->Data.CheckCode, ncWait);
  EXPECT_EQ(file->Data.Size, 4);
  // NodePath rebuilds the full path from the raw bytes kept in each node.
  EXPECT_EQ(NodePath(Tree, file), Disk.At("r/" + folderName + "/" + name));
}

TEST_F(FolderScanTest, FoldersBeyondWhatDepthCanHoldAreListedButNotEnteredAndReportedOnce) {
  std::string chain = "r";
  // 257 levels of "d" under r, and the file lies below them all.
  for (int level = 1; level <= 257; ++level) chain += "/d";
  Disk.MakeFile(chain + "/deep.txt");
  // substr(1) drops the "r", so this chain hangs under "r/e" and is one level deeper still.
  Disk.MakeFolder("r/e" + chain.substr(1));  // a second chain as deep
  TTreeNode* root = Add(Disk.At("r"));
  ASSERT_EQ(Precheck.Messages.size(), 1u);
  EXPECT_EQ(Precheck.Messages[0].Caption, "Information");
  // The notice names the limit.
  EXPECT_NE(Precheck.Messages[0].Text.find("255"), std::string::npos);
  int deepest = 0;
  for (const TTreeNode* node = root; node; node = Tree.GetNext(node)) {
    deepest = std::max<int>(deepest, node->Data.Depth);
    if (node->Data.Depth == 255) {
      EXPECT_EQ(node->ChildCount(), 0u);
    }
  }
  EXPECT_EQ(deepest, 255);
  // Each chain gives 255 folders, depths 1 to 255. deep.txt lies below the limit, so no file is
  // found. One notice serves both chains.
  EXPECT_EQ(Tree.CountsOf(root).FoldCount, 255 + 255);
  EXPECT_EQ(Tree.CountsOf(root).FileCount, 0);
}

TEST_F(FolderScanTest, PaintingIsLetThroughEveryHalfSecond) {
  class TPaintLog final : public TQuietTreeObserver {
   public:
    void PaintingSuspended() override { Events += "s"; }
    void PaintingResumed() override { Events += "r"; }
    void RepaintRequested(const TTreeNode*) override { Events += "p"; }
    std::string Events;
  } log;
  Tree.SetObserver(&log);
  for (int i = 0; i < 3; ++i) Disk.MakeFile("r/f" + std::to_string(i));
  Precheck.OnPump = [this](TFakePrecheck& p) {
    // 600 ms is more than the half second, so the scan lets painting through once.
    if (p.Pumps == 3) Clock.Move(std::chrono::milliseconds(600));
  };
  Add(Disk.At("r"));
  // s is the fixture's pause. During the scan, "rps" resumes painting, asks for a repaint and
  // suspends it again. The last r comes when the pause ends.
  EXPECT_EQ(log.Events, "srpsr");
}

}  // namespace
