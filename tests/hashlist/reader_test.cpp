#include <gtest/gtest.h>

#include "example_tree.h"
#include "fake_precheck.h"
#include "filelist/assertion.h"
#include "filelist/folder_scan.h"
#include "filelist/node_path.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/list_algo.h"
#include "hashlist/list_file.h"
#include "hashlist/list_ident.h"
#include "list_fixture.h"
#include "moved_clock.h"
#include "quiet_tree_observer.h"
#include "temp_folder.h"
#include "tree_outline.h"

namespace {

const std::string Size1 = "0000000000000001";
const std::string FileOfA = "101" + Size1 + DigestOfA;  // a file line at depth 1 up to its name mark

// One line per node in pre-order: depth, name, kind, size, digest and check code.
std::vector<std::string> Records(const TFileTree& tree) {
  std::vector<std::string> records;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const TFileNode& r = node->Data;
    records.push_back(std::to_string(r.Depth) + " " + r.Name + (r.IsFile ? " file " : " folder ") +
                      std::to_string(r.Size) + " " + (r.Digest.empty() ? "-" : r.Digest) + " " +
                      std::to_string(r.CheckCode));
  }
  return records;
}

class ReaderTest : public testing::Test {
 protected:
  TListAlgo Load(const std::string& path) {
    return LoadHashList(Tree, path, &Precheck, Window, Counters, etWhileLoading, Clock.Now());
  }

  std::string PutList(const std::string& relative, std::string_view bytes) {
    std::string path = Disk.MakeFile(relative);
    WriteWholeFile(path, bytes);
    return path;
  }
  std::string PutFoh(std::string_view body, TFohHeader header = {}) {
    return PutList("list/list.foh", FohList(header, body));
  }

  // What every way out of a load must leave: painting running, counters back at 0.
  void ExpectSettled() {
    EXPECT_FALSE(Tree.IsPaintingSuspended());
    EXPECT_EQ(Counters.ScanFolds, 0);
    EXPECT_EQ(Counters.ScanFiles, 0);
  }

  void ExpectRefused(const std::string& path, const std::string& text, const std::string& caption, unsigned flags) {
    EXPECT_EQ(Load(path), laUnknown);
    EXPECT_TRUE(Tree.IsEmpty());
    ASSERT_EQ(Precheck.Messages.size(), 1u);
    EXPECT_EQ(Precheck.Messages[0].Text, text);
    EXPECT_EQ(Precheck.Messages[0].Caption, caption);
    EXPECT_EQ(Precheck.Messages[0].Flags, flags);
    ExpectSettled();
  }

  void ExpectCorrupted(const std::string& path) {
    ExpectRefused(path, "Hash file is corrupted, can't load in.", "Warning", 0x30);
  }

  void ExpectAssertion(const std::string& path, int line) {
    try {
      Load(path);
      ADD_FAILURE() << "no assertion";
    } catch (const TAssertionFailure& failure) {
      EXPECT_EQ(failure.Unit(), "Unit2");
      EXPECT_EQ(failure.Line(), line);
    }
    EXPECT_TRUE(Tree.IsEmpty());
    EXPECT_TRUE(Precheck.Messages.empty());
    ExpectSettled();
  }

  void Reset() {
    Tree.Clear();
    Precheck.Messages.clear();
  }

  TTempFolder Disk;
  TFileTree Tree;
  TFakePrecheck Precheck;
  TFakeListWindow Window;
  TScanCounters Counters;
  TMovedClock Clock;
};

TEST_F(ReaderTest, LoadsTheDocumentedPhotosListUnderTheFolderThatHoldsIt) {
  std::string path = PutList("copy/photos/photos.foh", FohList({.Folds = "2", .Files = "3"}, PhotosExampleBody()));
  std::string base = Disk.At("copy/photos");
  WriteWholeFile(Disk.MakeFile("copy/photos/2013/a.txt"), "abc");
  Disk.MakeFile("copy/photos/raw/empty.dat");
  WriteWholeFile(Disk.MakeFile("copy/photos/notes.txt"), "a");

  EXPECT_EQ(Load(path), laMD5);
  EXPECT_EQ(Records(Tree), (std::vector<std::string>{
                               "0 " + base + " folder -1 - 0",
                               "1 2013 folder -1 - 0",
                               "2 a.txt file 3 " + std::string(DigestOfAbc) + " 1",
                               "1 raw folder -1 - 0",
                               "2 empty.dat file 0 " + std::string(DigestOfNothing) + " 1",
                               "1 notes.txt file 1 " + std::string(DigestOfA) + " 1",
                           }));
  EXPECT_EQ(Outline(Tree), base + "(2013(a.txt) raw(empty.dat) notes.txt)");
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FoldCount, 2);
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FileCount, 3);
  for (const TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) {
    EXPECT_EQ(node->Data.Layout, nlTree);
    if (node != Tree.GetFirst()) {
      EXPECT_EQ(Tree.CountsOf(node).FoldCount, -1);
    }
  }
  EXPECT_EQ(Precheck.Maximum, 4);
  EXPECT_EQ(Precheck.Positions.back(), 4);
  EXPECT_TRUE(Window.TreeLines);
  EXPECT_EQ(Window.Indent, 18);
  EXPECT_EQ(Window.Fronts, 1);
  EXPECT_TRUE(Precheck.Messages.empty());
  ExpectSettled();
}

class EntryTests : public ReaderTest {
 protected:
  // A list of a file as listed, one grown, one gone, a pipe and a gone folder.
  std::string PutMixedList() {
    std::string path = PutFoh(CrLfLines({
        "000 \\ignored",
        FileOfA + " \\same.txt",
        FileOfA + " \\grown.txt",
        FileOfA + " \\gone.txt",
        FileOfA + " \\pipe",
        "001 \\away",
        "102" + Size1 + DigestOfA + " \\inside.txt",
    }));
    Disk.MakeFile("list/same.txt", 1);
    Disk.MakeFile("list/grown.txt", 2);
    Disk.MakeFifo("list/pipe");
    return path;
  }
  std::vector<NodeCheck> Codes() const {
    std::vector<NodeCheck> codes;
    for (const TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node))
      codes.push_back(node->Data.CheckCode);
    return codes;
  }
};

TEST_F(EntryTests, MarkMissingChangedAndUnreadableEntriesAtOnce) {
  std::string path = PutMixedList();
  EXPECT_EQ(Load(path), laMD5);
  std::vector<NodeCheck> codes = Codes();
  std::vector<TResultReason> reasons;
  for (const TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) reasons.push_back(node->Data.Reason);
  EXPECT_EQ(codes, (std::vector<NodeCheck>{ncNone, ncWait, ncBad, ncMiss, ncUnreadable, ncMiss, ncMiss}));
  EXPECT_EQ(reasons, (std::vector<TResultReason>{rrNone, rrNone, rrSizeDiffers, rrNotThere, rrNotRegular, rrNotThere,
                                                 rrNotThere}));
  const TTreeNode* grown = Tree.GetNext(Tree.GetNext(Tree.GetFirst()));
  ASSERT_NE(Tree.ResultDetailsOf(grown), nullptr);
  EXPECT_EQ(Tree.ResultDetailsOf(grown)->DiskSize, 2) << "the disk's size beside the listed one";
}

// Left to the run, nothing is looked at on disk: every file waits for its test.
TEST_F(EntryTests, LeftToTheRunLeaveEveryFileWaiting) {
  std::string path = PutMixedList();
  EXPECT_EQ(LoadHashList(Tree, path, &Precheck, Window, Counters, etByTheRun), laMD5);
  EXPECT_EQ(Codes(), (std::vector<NodeCheck>{ncNone, ncWait, ncWait, ncWait, ncWait, ncNone, ncWait}));
  EXPECT_EQ(Tree.ResultDetailsOf(Tree.GetNext(Tree.GetNext(Tree.GetFirst()))), nullptr);
}

TEST_F(ReaderTest, ASingleFileListDescribesTheFileBesideIt) {
  std::string path = PutList(
      "moved/notes.txt.foh",
      FohList({.Folds = "0", .Files = "1"}, "10000000000000000010CC175B9C0F1B6A831C399E269772661 \\notes.txt\r\n"));
  Disk.MakeFile("moved/notes.txt", 1);
  EXPECT_EQ(Load(path), laMD5);
  EXPECT_EQ(Records(Tree), std::vector<std::string>{"0 " + Disk.At("moved/notes.txt") + " file 1 " + DigestOfA + " 1"});
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FoldCount, 0);
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FileCount, 1);
  EXPECT_EQ(Precheck.Positions, (std::vector<int>{0, 0}));  // a single file steps nothing
}

TEST_F(ReaderTest, RefusesAlgorithmsItCannotCheck) {
  struct TCase {
    std::string Algorithm;
    std::string Text;
  };
  for (const TCase& c : std::vector<TCase>{
           {"SHA384", "The algorithm, 'SHA-384', is abandoned. Can't load this hash file."},
           {"Haval (256bit, 5 passes)", "The algorithm, 'Haval', is abandoned. Can't load this hash file."},
           {"tiger", "The algorithm, 'Tiger', is abandoned. Can't load this hash file."},
           {"CRC32", "The algorithm is unknow. Can't load this hash file."},
           {"SHA-256", "The algorithm is unknow. Can't load this hash file."},
           {"", "The algorithm is unknow. Can't load this hash file."},
       }) {
    SCOPED_TRACE(c.Algorithm);
    ExpectRefused(PutFoh("000 \\x\r\n", {.Algorithm = c.Algorithm}), c.Text, "Information", 0x40);
    Reset();
  }
}

TEST_F(ReaderTest, RefusesEmptyAndEditedBodies) {
  ExpectRefused(PutFoh(""), "Hash file's content is null? Loading Abort.", "Warning", 0x30);
  Reset();
  std::string body = PhotosExampleBody();
  std::string edited = body;
  edited[edited.find("a.txt")] = 'b';
  ExpectCorrupted(PutFoh(edited, {.SelfDigest = Md5Text(body)}));
}

TEST_F(ReaderTest, OnlyTheBodyIsCoveredBySelfDigest) {
  std::string text = FohList({.Folds = "7", .Files = "9", .Date = "1999-12-31"}, PhotosExampleBody());
  text.replace(text.find("! DO NOT EDIT THIS FILE !"), 25, "edited all the same......");
  EXPECT_EQ(Load(PutList("list/list.foh", text)), laMD5);
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FoldCount, 7);
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FileCount, 9);
  EXPECT_EQ(Precheck.Maximum, 15);
}

TEST_F(ReaderTest, TakesALowerCaseSelfDigest) {
  std::string lower = "33bd7fb9c1534336617d444cd1ba03d3";
  EXPECT_EQ(Load(PutFoh(PhotosExampleBody(), {.SelfDigest = lower})), laMD5);
  EXPECT_EQ(Tree.TotalCount(), 6u);
}

// The self digest is taken over the lines joined with CR LF, whatever breaks them in the file.
TEST_F(ReaderTest, BodiesWithOtherLineBreaksStillMatchTheirDigest) {
  std::string crlf = PhotosExampleBody();
  auto replaced = [&](const std::string& by) {
    std::string body;
    for (std::size_t at = 0, next; (next = crlf.find("\r\n", at)) != std::string::npos; at = next + 2) {
      body += crlf.substr(at, next - at) + by;
    }
    return body;
  };
  std::string mixed = replaced("\n");
  mixed.replace(mixed.find('\n'), 1, "\r");
  for (const std::string& body : {replaced("\n"), replaced("\r"), mixed, crlf.substr(0, crlf.size() - 2)}) {
    EXPECT_EQ(Load(PutFoh(body, {.SelfDigest = Md5Text(crlf)})), laMD5);
    EXPECT_EQ(Outline(Tree), Disk.At("list") + "(2013(a.txt) raw(empty.dat) notes.txt)");
    Reset();
  }
}

TEST_F(ReaderTest, AfterAnAbortTheRestIsListedWithoutLookingAtTheDisk) {
  std::vector<std::string> lines{"000 \\root"};
  for (int i = 0; i < 10; ++i) {
    lines.push_back("001 \\missing" + std::to_string(i));
    lines.push_back("102" + Size1 + DigestOfA + " \\gone.txt");
  }
  std::string path = PutFoh(CrLfLines(lines));
  // The user presses Abort while the reader pumps after its eighth line.
  Precheck.OnPump = [](TFakePrecheck& precheck) {
    if (precheck.Positions.size() == 10) precheck.Abort();
  };
  EXPECT_EQ(Load(path), laMD5);
  ASSERT_EQ(Tree.TotalCount(), 21u);
  std::string codes;
  for (const TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) {
    codes += std::to_string(node->Data.CheckCode);
  }
  // Root and seven entries tested (all missing), then thirteen made without a look.
  EXPECT_EQ(codes,
            "0"
            "5555555"
            "1010101010101");
}

TEST_F(ReaderTest, LoadsTheDocumentedLegacyListFlat) {
  std::string path = PutList("old/legacy.hsh", HshList("MD5", 1, 2,
                                                       {
                                                           "$D:\\data",
                                                           "900150983CD24FB0D6963F7D28E17F72 *a.txt",
                                                           "$D:\\data\\sub",
                                                           "D41D8CD98F00B204E9800998ECF8427E *b.txt",
                                                       }));
  WriteWholeFile(Disk.MakeFile("old/a.txt"), "abc");
  std::string base = Disk.At("old");
  EXPECT_EQ(Load(path), laMD5);
  EXPECT_EQ(Records(Tree), (std::vector<std::string>{
                               "0 " + base + " folder -1 - 0",
                               "0 a.txt file 3 " + std::string(DigestOfAbc) + " 1",
                               "0 " + base + "/sub folder -1 - 5",
                               "0 b.txt file -1 " + std::string(DigestOfNothing) + " 5",
                           }));
  const TTreeNode* b = Tree.ChildAt(Tree.RootNode(), 3);
  EXPECT_EQ(NodePathFlat(Tree, b), base + "/sub/b.txt");
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FoldCount, 1);
  EXPECT_EQ(Tree.CountsOf(Tree.GetFirst()).FileCount, 2);
  EXPECT_EQ(Tree.GetFirst()->Data.Layout, nlFlat);
  EXPECT_FALSE(Window.TreeLines);
  EXPECT_EQ(Window.Indent, 0);
  EXPECT_EQ(Precheck.Maximum, 1);  // files only
  ExpectSettled();
}

TEST_F(ReaderTest, BrokenStructureIsAnAssertionFailureWithTheTreeLeftEmpty) {
  std::string fileLine = "100" + Size1 + DigestOfA + " \\f";
  struct TCase {
    std::string Body;
    int Line;
  };
  for (const TCase& c : std::vector<TCase>{
           {CrLfLines({fileLine, fileLine}), 877},
           {CrLfLines({"200 \\x"}), 907},
           {CrLfLines({""}), 907},
           {CrLfLines({"001 \\x"}), 925},
           {CrLfLines({"000 \\x", "001 \\y", "003 \\z"}), 925},
       }) {
    SCOPED_TRACE(c.Body);
    ExpectAssertion(PutFoh(c.Body), c.Line);
    Reset();
  }
  std::string noVersion = FohList({}, "000 \\x\r\n");
  noVersion.replace(IdentOffset, 11, "version 3.0");
  ExpectAssertion(PutList("list/list.foh", noVersion), 688);
}

TEST_F(ReaderTest, BodiesThatWouldLeaveTheListsFolderOrBreakTheLayoutAreRefused) {
  std::string digest = DigestOfA;
  for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
           {"000 \\r", "001 \\"},
           {"000 \\r", "001 \\."},
           {"000 \\r", "001 \\.."},
           {"000 \\r", "001 \\a/b"},
           {"000 \\r", "001 \\../../etc"},
           {"000 \\r", std::string("001 \\a\0b", 8)},
           {"000 \\r", FileOfA + " \\.."},
           {"000 \\r", FileOfA + " \\/etc/passwd"},
           {"000 \\r", "000 \\second-root"},
           {"000 \\r", FileOfA + " \\f", "002 \\below-a-file"},
           {"000 \\r", "0G1 \\x"},
           {"000 \\r", "101" + std::string(15, '0') + "X" + digest + " \\x"},
           {"000 \\r", "101" + Size1 + digest.substr(1) + " \\x"},
           {"000 \\r", "101" + Size1 + "Z" + digest.substr(1) + " \\x"},
           {"000 \\r", "101" + Size1 + std::string(32, '-') + " \\x"},
           {"000 \\r", "101" + Size1 + digest + "\\x"},
           {"000 \\r", "001\\x"},
           {"000 \\r", "001"},
           {"000 \\r", "1"},
           {"000 \\r", "201 \\x"},
           {"000"},
           {"100" + Size1 + digest + " \\../x"},
           {"100" + Size1 + digest + " \\"},
       }) {
    SCOPED_TRACE(lines.back());
    ExpectCorrupted(PutFoh(CrLfLines(lines)));
    Reset();
  }
}

TEST_F(ReaderTest, LegacyListsThatWouldLeaveTheListsFolderAreRefused) {
  std::string digest = DigestOfA;
  for (const std::vector<std::string>& lines : std::vector<std::vector<std::string>>{
           {digest + " *a.txt"},
           {"$D:\\data", "$D:\\data\\..\\..\\etc"},
           {"$D:\\data", "$D:\\data\\sub\\.."},
           {"$D:\\data", "$D:\\data/../x"},
           {"$D:\\data", "$D:\\database"},
           {"$D:\\data", digest + " *a/b"},
           {"$D:\\data", digest + " *.."},
           {"$D:\\data", digest + " *"},
           {"$D:\\data", digest + "*a.txt"},
           {"$D:\\data", digest.substr(1) + " *a.txt"},
       }) {
    SCOPED_TRACE(lines.back());
    ExpectCorrupted(PutList("old/legacy.hsh", HshList("MD5", 0, 0, lines)));
    Reset();
  }
}

// A legacy list of megabytes gives its text back while its entries become
// nodes; every entry after the first pages given back still reads as listed.
TEST_F(ReaderTest, ALongLegacyListComesBackWhole) {
  constexpr int Files = 40000;
  std::vector<std::string> lines{"$D:\\data"};
  std::vector<std::string> expected{"0 " + Disk.At("old") + " folder -1 - 0"};
  for (int file = 0; file < Files; ++file) {
    std::string name = "a file with a rather long name, number " + std::to_string(file) + ".txt";
    lines.push_back(std::string(DigestOfAbc) + " *" + name);
    expected.push_back("0 " + name + " file -1 " + DigestOfAbc + " 1");
  }
  Precheck.Abort();  // none of the files is on the disk
  EXPECT_EQ(Load(PutList("old/long.hsh", HshList("MD5", 0, Files, lines))), laMD5);
  EXPECT_EQ(Records(Tree), expected);
}

TEST_F(ReaderTest, NamesKeepTheirBackslashes) {
  std::string path = PutFoh(CrLfLines({"000 \\r", "001 \\a\\b", "102" + Size1 + DigestOfA + " \\c\\d"}));
  EXPECT_EQ(Load(path), laMD5);
  EXPECT_EQ(Outline(Tree), Disk.At("list") + "(a\\b(c\\d))");
}

TEST_F(ReaderTest, UnreadableFilesAndHeaderFaultsEndInAnError) {
  std::string header = FohList({}, "");
  std::vector<std::string> broken{
      header.substr(0, header.find("algorithm")),  // ends after the date
      header.substr(0, header.rfind("\r\n\r\n")),  // the empty lines are missing
      FohList({.Folds = "x"}, "000 \\x\r\n"),     FohList({.Files = "99999999999"}, "000 \\x\r\n"),
      FohList({.Folds = " 1"}, "000 \\x\r\n"),    "",
  };
  for (const std::string& text : broken) {
    EXPECT_THROW(Load(PutList("list/list.foh", text)), TListFileError) << text;
    EXPECT_TRUE(Tree.IsEmpty());
    ExpectSettled();
  }
  EXPECT_THROW(Load(Disk.At("missing.foh")), TListFileError);
  EXPECT_THROW(Load(Disk.MakeFolder("folder.foh")), TListFileError);
}

TEST_F(ReaderTest, CallersMustShowThePrecheckAndBringAnEmptyList) {
  std::string path = PutFoh("000 \\x\r\n");
  try {
    LoadHashList(Tree, path, nullptr, Window, Counters);
    ADD_FAILURE() << "no assertion";
  } catch (const TAssertionFailure& failure) {
    EXPECT_EQ(failure.Line(), 664);
  }
  AddNode(Tree, nullptr, "/already/there", 0);
  ExpectSettled();
  try {
    Load(path);
    ADD_FAILURE() << "no assertion";
  } catch (const TAssertionFailure& failure) {
    EXPECT_EQ(failure.Line(), 777);
  }
  EXPECT_EQ(Outline(Tree), "/already/there");
  ExpectSettled();
}

class TPaintCounter final : public TQuietTreeObserver {
 public:
  void PaintingSuspended() override { ++Suspensions; }
  void RepaintRequested(const TTreeNode*) override { ++Repaints; }

  int Suspensions = 0;
  int Repaints = 0;
};

// Every line pumps twice: once inside the disk test, which is loading work, and
// once after the line, which is not. 12 lines of 60 ms of work make one repaint;
// counting the pumps after the lines too would make two.
TEST_F(ReaderTest, RepaintsOncePerHalfSecondOfWorkNotCountingPumps) {
  std::vector<std::string> lines{"000 \\r"};
  for (int i = 1; i < 12; ++i) lines.push_back("001 \\f" + std::to_string(i));
  std::string path = PutFoh(CrLfLines(lines));
  TPaintCounter painting;
  Tree.SetObserver(&painting);
  Precheck.OnPump = [this](TFakePrecheck&) { Clock.Move(std::chrono::milliseconds(60)); };
  EXPECT_EQ(Load(path), laMD5);
  Tree.SetObserver(nullptr);
  EXPECT_EQ(painting.Repaints, 1);
  EXPECT_EQ(painting.Suspensions, 2);  // frozen for the load, and again after the repaint
  ExpectSettled();
}

}  // namespace
