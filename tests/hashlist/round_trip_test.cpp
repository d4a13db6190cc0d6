#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "example_tree.h"
#include "fake_message_box.h"
#include "fake_precheck.h"
#include "filelist/folder_scan.h"
#include "filelist/node_path.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/hash_list_writer.h"
#include "hashlist/list_algo.h"
#include "hashlist/list_composer.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_recognition.h"
#include "list_fixture.h"
#include "temp_folder.h"
#include "tree_outline.h"

namespace {

const TFixedDate AnyDay({2024, 2, 29});

// Every name here is a file name on Linux that a list must give back unchanged.
const std::vector<std::string> AwkwardNames{
    "caf\xe9 \xff\xfe.txt",  // Latin-1 and bytes that are no UTF-8 at all
    "with space.txt",
    " leading space",
    "trailing space ",
    "back\\slash.txt",
    "\\",
    "ends with a backslash\\",
    "-dash",
    "--",
    "-",
    "...",
    "..a",
    ".hidden",
    "a*b?c",
    "tab\tname",
    " \\ fake mark",
};

// Enough of a digest text for any algorithm: what matters is that it comes back.
std::string DigestTextFor(const std::string& name, int length) {
  std::string text;
  while (text.size() < static_cast<std::size_t>(length)) text += Md5Text(name + std::to_string(text.size()));
  return text.substr(0, static_cast<std::size_t>(length));
}

// The record fields a list keeps, one line per node in pre-order.
std::vector<std::string> Kept(const TFileTree& tree) {
  std::vector<std::string> kept;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const TFileNode& r = node->Data;
    kept.push_back(std::to_string(r.Depth) + "|" + std::to_string(r.IsFile) + "|" + r.Name + "|" +
                   std::to_string(r.Size) + "|" + r.Digest);
  }
  return kept;
}

class RoundTripTest : public testing::TestWithParam<const char*> {
 protected:
  TTreeNode* Scan(const std::string& path, std::uint8_t isFile) {
    TScanCounters counters;
    TFolderScan scan(Written, &ScanView, counters, IsHashListFile);
    return scan.AddPath(nullptr, path, isFile, 0);
  }

  // Gives every file a digest text as a run would: the unreadable one the
  // placeholder, the vanished one nothing.
  void Digest(TTreeNode* root) {
    TListAlgo algo = ListAlgoOfName(GetParam());
    for (TTreeNode* node = root; node; node = Written.GetNext(node)) {
      TFileNode& r = node->Data;
      if (r.IsFile != 1) continue;
      if (r.Name == "unreadable.bin") {
        r.Digest = UnreadablePlaceholder(algo);
      } else if (r.Name != "vanished.bin") {
        r.Digest = DigestTextFor(r.Name, DigestTextLength(algo));
      }
    }
  }

  TListAlgo SaveAndLoad(TTreeNode* root, const std::string& listPath) {
    SaveHashList(Written, root, GetParam(), root->Data.Name, User, AnyDay);
    TScanCounters counters;
    return LoadHashList(Loaded, listPath, &LoadView, Window, counters);
  }

  TTempFolder Disk;
  TFileTree Written;
  TFileTree Loaded;
  TFakePrecheck ScanView;
  TFakePrecheck LoadView;
  TFakeMessageBox User;
  TFakeListWindow Window;
};

TEST_P(RoundTripTest, AFolderComesBackWithEveryNameSizeDigestAndLevel) {
  std::string top = Disk.MakeFolder("top folder");
  for (const std::string& name : AwkwardNames) Disk.MakeFile("top folder/" + name, name.size());
  Disk.MakeFile("top folder/empty.dat", 0);
  Disk.MakeFile("top folder/unreadable.bin", 5);
  Disk.MakeFile("top folder/vanished.bin", 5);
  Disk.MakeFile("top folder/-sub\\dir/deeper/deepest/x", 1);
  Disk.MakeFile("top folder/-sub\\dir/\xe4\xf6\xfc", 2);
  Disk.MakeFolder("top folder/empty folder");
  // Over 4 GiB, so the size needs both halves of its sixteen digits; sparse, so it costs nothing.
  int fd = ::open(Disk.At("top folder/huge.bin").c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
  ASSERT_EQ(::ftruncate(fd, (std::int64_t{5} << 30) + 7), 0);
  ::close(fd);

  TTreeNode* root = Scan(top, 0);
  ASSERT_NE(root, nullptr);
  Digest(root);
  ::unlink(Disk.At("top folder/vanished.bin").c_str());

  EXPECT_EQ(SaveAndLoad(root, top + "/top folder.foh"), ListAlgoOfName(GetParam()));
  EXPECT_TRUE(User.Messages.empty());
  EXPECT_TRUE(LoadView.Messages.empty());
  EXPECT_EQ(Outline(Loaded), Outline(Written));
  EXPECT_EQ(Kept(Loaded), Kept(Written));
  // The root, every awkward name, six more files and four folders.
  EXPECT_EQ(Loaded.TotalCount(), 1 + AwkwardNames.size() + 10);
  EXPECT_EQ(Loaded.CountsOf(Loaded.GetFirst()).FoldCount, Written.CountsOf(root).FoldCount);
  EXPECT_EQ(Loaded.CountsOf(Loaded.GetFirst()).FileCount, Written.CountsOf(root).FileCount);
  for (const TTreeNode* node = Loaded.GetFirst(); node; node = Loaded.GetNext(node)) {
    EXPECT_EQ(node->Data.CheckCode, node->Data.Name == "vanished.bin" ? ncMiss
                                    : node->Data.IsFile               ? ncWait
                                                                      : ncNone)
        << node->Data.Name;
  }
}

TEST_P(RoundTripTest, ASingleFileWithAnAwkwardNameComesBack) {
  std::string file = Disk.MakeFile("-x y\\z \xff", 3);
  TTreeNode* root = Scan(file, 1);
  Digest(root);
  EXPECT_EQ(SaveAndLoad(root, file + ".foh"), ListAlgoOfName(GetParam()));
  EXPECT_EQ(Kept(Loaded), Kept(Written));
  EXPECT_EQ(Loaded.CountsOf(Loaded.GetFirst()).FileCount, 1);
}

TEST_P(RoundTripTest, WhatALineBreakLeavesOutIsAllThatIsMissing) {
  std::string top = Disk.MakeFolder("top");
  Disk.MakeFile("top/kept", 1);
  Disk.MakeFile("top/line\nbreak", 1);
  Disk.MakeFile("top/sub\r/inner", 1);
  Disk.MakeFile("top/sub/inner", 1);
  TTreeNode* root = Scan(top, 0);
  Digest(root);
  EXPECT_EQ(SaveAndLoad(root, top + "/top.foh"), ListAlgoOfName(GetParam()));
  EXPECT_EQ(User.Messages.size(), 1u);
  EXPECT_EQ(Outline(Loaded), top + "(sub(inner) kept)");
  // The header's counts describe the body as written.
  EXPECT_EQ(Loaded.CountsOf(Loaded.GetFirst()).FoldCount, 1);
  EXPECT_EQ(Loaded.CountsOf(Loaded.GetFirst()).FileCount, 2);
}

INSTANTIATE_TEST_SUITE_P(EveryWrittenName, RoundTripTest,
                         testing::Values("MD5", "SHA1", "SHA256", "SHA512", "RIPEMD160", "Whirlpool", "Keccak256",
                                         "BLAKE3", "XXH3-128"));

// The file-system root's list cannot be written in a test; its text is
// composed, laid into a scratch folder, and read back from there.
TEST(FileSystemRootList, IsReadBackUnderTheFolderThatHoldsIt) {
  TFileTree written;
  TTreeNode* root = AddFolderNode(written, nullptr, "/");
  AddFileNode(written, AddFolderNode(written, root, "etc"), "hosts", 9, DigestOfA);
  AddFileNode(written, root, "-weird \\ name", 0, DigestOfNothing);
  written.SetCounts(root, {.FoldCount = 1, .FileCount = 2});
  TComposedList list = ComposeHashList(written, root, "MD5", "/", {2014, 3, 7});
  ASSERT_EQ(list.ListPath, "/filesystem.foh");
  EXPECT_EQ(ListFolderOf(list.ListPath), "/");

  TTempFolder disk;
  std::string path = disk.At("filesystem.foh");
  WriteWholeFile(path, list.Text);
  TFileTree loaded;
  TFakePrecheck precheck;
  precheck.Abort();  // nothing of it is on this disk
  TFakeListWindow window;
  TScanCounters counters;
  EXPECT_EQ(LoadHashList(loaded, path, &precheck, window, counters), laMD5);
  EXPECT_EQ(Outline(loaded), disk.Path() + "(etc(hosts) -weird \\ name)");
  // Under "/" itself, paths below the root take no second delimiter.
  root->Data.Name = ListFolderOf(list.ListPath);
  EXPECT_EQ(NodePath(written, written.GetFirstChild(written.GetFirstChild(root))), "/etc/hosts");
}

// A list of many megabytes gives its text back while its tree is built; every
// line after the first pages given back must still come back as written.
TEST(LongList, ComesBackWholeWhileItsTextIsGivenBack) {
  constexpr int Folders = 20;
  constexpr int FilesPerFolder = 2000;
  TTempFolder disk;
  TFileTree written;
  TTreeNode* root = AddFolderNode(written, nullptr, disk.Path());
  for (int folder = 0; folder < Folders; ++folder) {
    TTreeNode* parent = AddFolderNode(written, root, "folder " + std::to_string(folder));
    for (int file = 0; file < FilesPerFolder; ++file) {
      std::string name = "a file with a long name, number " + std::to_string(file);
      AddFileNode(written, parent, name, file, DigestTextFor(name + std::to_string(folder), 128));
    }
  }
  written.SetCounts(root, {.FoldCount = Folders, .FileCount = Folders * FilesPerFolder});
  TComposedList list = ComposeHashList(written, root, "SHA512", disk.Path(), {2014, 3, 7});
  ASSERT_GT(list.Text.size(), std::size_t{4} << 20);
  WriteWholeFile(list.ListPath, list.Text);

  TFileTree loaded;
  TFakePrecheck precheck;
  precheck.Abort();  // the files are not on the disk
  TFakeListWindow window;
  TScanCounters counters;
  ASSERT_EQ(LoadHashList(loaded, list.ListPath, &precheck, window, counters), laSHA512);
  EXPECT_EQ(Kept(loaded), Kept(written));
}

}  // namespace
