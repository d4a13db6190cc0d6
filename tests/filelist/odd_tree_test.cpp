// Scans of odd trees: what a user's disk may hold that a tidy test tree does
// not. Each case builds its tree, scans it (as an unprivileged user where
// permissions matter) and states every node with its mark.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "fake_precheck.h"
#include "filelist/entry_lookup.h"
#include "filelist/folder_scan.h"
#include "filelist/tree.h"
#include "temp_folder.h"
#include "tree_outline.h"
#include "unprivileged.h"

namespace {

// "name:code" for every node, children in parentheses: "r:0(a:1 b:6)".
std::string Marks(const TFileTree& tree, const TTreeNode* parent) {
  std::string text;
  for (const TTreeNode* node = tree.GetFirstChild(parent); node; node = tree.GetNextSibling(node)) {
    if (!text.empty()) text += ' ';
    // Only the part after the last '/' is printed, so a root that holds a full path shows as its
    // last name. For a name with no '/', rfind gives npos, and npos + 1 wraps to 0, so the whole
    // name is kept.
    text += std::string(node->Data.Name.substr(node->Data.Name.rfind('/') + 1)) + ":" + std::to_string(node->Data.CheckCode);
    // Recursion happens only for nodes with children, so a folder with nothing below it prints
    // without parentheses, as in "r:6".
    if (tree.GetFirstChild(node)) text += "(" + Marks(tree, node) + ")";
  }
  return text;
}

// One scan case. Build fills the scratch folder below "r". Unprivileged says whether the scan must
// run as a user that permissions apply to. Marks and Counts together give the expected line.
struct TOddTree {
  const char* Title;
  std::function<void(const TTempFolder&)> Build;  // below the folder "r"
  bool Unprivileged;
  const char* Marks;
  const char* Counts;  // "folds files" of the root
};

class OddTreeScan : public testing::TestWithParam<TOddTree> {
 protected:
  // Scans "r" into a fresh tree and returns the marks line, " | ", and the root's folder and file
  // counts. This matches the layout of the expected string.
  std::string Scan() {
    TFileTree tree;
    TFakePrecheck precheck;
    TScanCounters counters;
    TTreeNode* root = nullptr;
    {
      // Painting stays suspended for the whole AddPath call and resumes when the pause leaves
      // scope, before the tree is read.
      TPaintingPause pause(tree);
      // AddPath gets no parent, so the scanned folder becomes a top-level node, and CountsOf can
      // report counts for it.
      root = TFolderScan(tree, &precheck, counters, nullptr).AddPath(nullptr, Disk.At("r"), 0, 0);
    }
    return Marks(tree, tree.RootNode()) + " | " + std::to_string(tree.CountsOf(root).FoldCount) + " " +
           std::to_string(tree.CountsOf(root).FileCount);
  }

  // The scratch folder lives as long as the fixture, so it is still on disk while the scan runs as
  // another user.
  TTempFolder Disk;
};

TEST_P(OddTreeScan, MarksEveryEntryForWhatItIs) {
  const TOddTree& c = GetParam();
  Disk.MakeFolder("r");
  c.Build(Disk);
  std::string expected = std::string(c.Marks) + " | " + c.Counts;
  // Cases that need no unprivileged user run the scan in this process directly.
  if (!c.Unprivileged) {
    EXPECT_EQ(Scan(), expected);
    return;
  }
  // RunUnprivileged gets the scratch folder's path along with the scan. An empty result means no
  // such user could be used, so the case is skipped rather than failed.
  std::optional<std::string> scanned = RunUnprivileged(Disk.Path(), [&] { return Scan(); });
  if (!scanned) GTEST_SKIP() << NoUnprivilegedUser;
  EXPECT_EQ(*scanned, expected);
}

// Sets mode bits on a path below the scratch folder. A mode of 0 removes every permission; 0444
// leaves reading but not entering.
void Chmod(const TTempFolder& disk, const char* relative, mode_t mode) { ::chmod(disk.At(relative).c_str(), mode); }

INSTANTIATE_TEST_SUITE_P(Trees, OddTreeScan,
                         testing::Values(
                             // A folder that cannot be listed is no folder with nothing in it.
                             TOddTree{"UnlistableFolderIsUnreadable",
                                      [](const TTempFolder& d) {
                                        d.MakeFile("r/locked/x.txt", 1);
                                        d.MakeFile("r/y.txt", 1);
                                        // Permissions are taken away only after the contents
                                        // exist, because making x.txt inside the folder needs
                                        // them.
                                        Chmod(d, "r/locked", 0);
                                      },
                                      true, "r:0(locked:6 y.txt:1)", "1 1"},
                             TOddTree{"UnlistableRootIsUnreadable",
                                      [](const TTempFolder& d) {
                                        d.MakeFile("r/x.txt", 1);
                                        Chmod(d, "r", 0);
                                      },
                                      true, "r:6", "0 0"},
                             // Listed but not entered: its entries are there, yet cannot be reached.
                             TOddTree{"FolderWithoutSearchPermissionHasUnreadableEntries",
                                      [](const TTempFolder& d) {
                                        d.MakeFile("r/closed/a.txt", 1);
                                        d.MakeFolder("r/closed/sub");
                                        // Mode 0444 lets the folder be listed, so its two entries
                                        // appear, but without search permission neither can be
                                        // looked at. The counts "2 1" show that the unreadable
                                        // entries are still counted.
                                        Chmod(d, "r/closed", 0444);
                                      },
                                      true, "r:0(closed:0(sub:6 a.txt:6))", "2 1"}),
                         [](const testing::TestParamInfo<TOddTree>& info) { return std::string(info.param.Title); });

// Twenty-five levels of 240-byte names give paths of about 6000 bytes, far beyond a path's length
// limit. The scan must still add and count every level.
TEST(DeepTreeScan, EveryEntryIsAddedHoweverLongItsPath) {
  TTempFolder disk;
  std::string top = disk.MakeDeepTree("r", 25, 240);
  TFileTree tree;
  TFakePrecheck precheck;
  TScanCounters counters;
  TPaintingPause pause(tree);
  TTreeNode* root = TFolderScan(tree, &precheck, counters, nullptr).AddPath(nullptr, top, 0, 0);
  EXPECT_EQ(tree.CountsOf(root).FoldCount, 25);
  EXPECT_EQ(tree.CountsOf(root).FileCount, 25);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    // Files wait for their check and folders carry no code. The depth is printed on failure to
    // show how far down the scan went wrong.
    EXPECT_EQ(node->Data.CheckCode, node->Data.IsFile ? ncWait : ncNone) << int(node->Data.Depth);
    if (node->Data.IsFile) {
      // Each "f.txt" is 3 bytes, so a size of 3 at every depth shows that each listing was read in
      // full.
      EXPECT_EQ(node->Data.Size, 3);
    }
  }
  // The precheck recorded no messages, so no entry was reported as a problem.
  EXPECT_TRUE(precheck.Messages.empty());
}

// A listed folder "sub" with the file "a.txt", as a check finds the disk later.
struct TLookupCase {
  const char* Title;
  std::function<void(const TTempFolder&)> Change;  // of "r/sub", which holds "a.txt"
  bool Unprivileged;
  const char* Codes;  // of sub and of a.txt
};

class LookupOfAListedTree : public testing::TestWithParam<TLookupCase> {};

TEST_P(LookupOfAListedTree, NeverLeavesTheTreeThroughALink) {
  const TLookupCase& c = GetParam();
  TTempFolder disk;
  disk.MakeFile("r/sub/a.txt", 1);
  c.Change(disk);
  TFileTree tree;
  // The tree is built by hand to match the disk as first made, so it no longer agrees with the
  // disk once Change has run.
  TTreeNode* root = AddNode(tree, nullptr, disk.At("r"), 0);
  TTreeNode* sub = AddNode(tree, root, "sub", 0);
  TTreeNode* file = AddNode(tree, sub, "a.txt", 1);
  // Checks sub and then a.txt through the same lookup, and joins the two codes with a space.
  auto look = [&] {
    TFakePrecheck pump;
    TEntryLookup lookup(tree);
    std::string codes = std::to_string(lookup.Check(pump, sub, -1).Code);
    return codes + " " + std::to_string(lookup.Check(pump, file, 1).Code);
  };
  if (!c.Unprivileged) {
    EXPECT_EQ(look(), c.Codes);
    return;
  }
  std::optional<std::string> looked = RunUnprivileged(disk.Path(), look);
  if (!looked) GTEST_SKIP() << NoUnprivilegedUser;
  EXPECT_EQ(*looked, c.Codes);
}

INSTANTIATE_TEST_SUITE_P(Disks, LookupOfAListedTree,
                         testing::Values(TLookupCase{"AsListed", [](const TTempFolder&) {}, false, "0 0"},
                                         TLookupCase{"FolderReplacedByALinkIsNotEntered",
                                                     [](const TTempFolder& d) {
                                                       // sub is moved out of r and a symbolic link is put
                                                       // in its place. sub still exists by name, but a.txt
                                                       // below it can only be reached through the link, and
                                                       // the expected "0 5" shows that the file is not read
                                                       // through it.
                                                       std::filesystem::rename(d.At("r/sub"), d.At("elsewhere"));
                                                       d.MakeLink("r/sub", d.At("elsewhere"));
                                                     },
                                                     false, "0 5"},
                                         TLookupCase{"FolderReplacedByAFile",
                                                     [](const TTempFolder& d) {
                                                       // A plain file now stands where the folder was, so
                                                       // sub and the file below it get the same code.
                                                       std::filesystem::remove_all(d.At("r/sub"));
                                                       d.MakeFile("r/sub", 1);
                                                     },
                                                     false, "5 5"},
                                         TLookupCase{"FolderThatCannotBeEntered",
                                                     [](const TTempFolder& d) { Chmod(d, "r/sub", 0444); }, true,
                                                     "0 6"}),
                         [](const testing::TestParamInfo<TLookupCase>& info) { return std::string(info.param.Title); });

// A file is opened on its folder's listing only where that listing names a
// regular file: a link, a FIFO or a folder in a file's place gets a look first.
TEST(LookupOfAListedTree, NamesTheRegularFilesItsFolderLists) {
  TTempFolder disk;
  disk.MakeFile("r/plain", 1);
  disk.MakeLink("r/link", disk.At("r/plain"));
  disk.MakeFifo("r/fifo");
  disk.MakeFolder("r/sub");
  TFileTree tree;
  TTreeNode* root = AddNode(tree, nullptr, disk.At("r"), 0);
  TEntryLookup lookup(tree);
  // Adds a node below r with the given size. It returns the size that PlaceToRead takes from the
  // folder's listing, or -1 when none is taken.
  auto listedSize = [&](const char* name, std::uint8_t isFile, std::int64_t size) {
    TTreeNode* node = AddNode(tree, root, name, isFile);
    node->Data.Size = size;
    // Place, unlike PlaceToRead, never reports a listed size.
    EXPECT_EQ(lookup.Place(node).ListedSize, -1) << "only a place to read is looked for in the listing";
    return lookup.PlaceToRead(node).ListedSize;
  };
  EXPECT_EQ(listedSize("plain", 1, 1), 1);
  // A link to a regular file, a FIFO, a folder and a name that is not on disk each give -1.
  EXPECT_EQ(listedSize("link", 1, 1), -1);
  EXPECT_EQ(listedSize("fifo", 1, 0), -1);
  EXPECT_EQ(listedSize("sub", 1, 0), -1);
  EXPECT_EQ(listedSize("gone", 1, 0), -1);
  EXPECT_EQ(listedSize("plain", 1, -1), -1) << "no size to read by";
}

}  // namespace
