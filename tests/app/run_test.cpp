// The run: its order, its read-outs, the lists it saves, Stop and resume, and
// what it makes of missing, unreadable, resized and stored files.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>

#include "example_tree.h"
#include "hashlist/list_recognition.h"
#include "window_fixture.h"

namespace {

constexpr std::int64_t Chunk = TMainWindow::ChunkSize;

std::string Size16(std::int64_t size) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llX", static_cast<unsigned long long>(size));
  return text;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class RunTest : public TWindowTest {
 protected:
  std::string File(const std::string& relative, std::string_view bytes) {
    std::string path = Disk.MakeFile(relative);
    WriteWholeFile(path, bytes);
    return path;
  }

  void RunWith(TAlgorithm button, const std::vector<std::string>& paths) {
    Drop(paths);
    Choose(button);
    Window.btnRunClick();
  }

  // A ".foh" list in its own folder, loaded for checking.
  void LoadHandList(const std::string& files, const std::vector<std::string>& body) {
    std::string list = Disk.MakeFile("hand/hand.foh");
    WriteWholeFile(list, FohList({.Files = files}, CrLfLines(body)));
    Drop({list});
    ASSERT_EQ(Window.inKind(), vkCheck);
  }

  // The nodes in the order the run visited them, from the repaints at each step.
  std::vector<std::string> Visited() const {
    std::vector<std::string> names;
    for (const std::string& entry : Port.Log) {
      if (!entry.starts_with("repaint ")) continue;
      std::string name = entry.substr(8, entry.rfind(' ') - 8);
      name = name.substr(name.rfind('/') + 1);
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    return names;
  }

  // The progress of every repaint of the node with this Name.
  std::vector<std::string> ProgressOf(const std::string& name) const {
    std::vector<std::string> progress;
    std::string prefix = "repaint " + name + " ";
    for (const std::string& entry : Port.Log) {
      if (entry.starts_with(prefix) && entry.substr(prefix.size()) != "-1")
        progress.push_back(entry.substr(prefix.size()));
    }
    return progress;
  }

  std::size_t LogIndex(const std::string& entry) const {
    auto found = std::find(Port.Log.begin(), Port.Log.end(), entry);
    EXPECT_NE(found, Port.Log.end()) << entry;
    return static_cast<std::size_t>(found - Port.Log.begin());
  }
};

TEST_F(RunTest, FolderWithASubfolderIsHandledInTreeOrderAndSavedBeforeTheEnd) {
  std::string root = Disk.MakeFolder("R");
  File("R/S/a.txt", "abc");
  File("R/b.txt", "a");
  RunWith(abMD5, {root});
  EXPECT_EQ(Visited(), (std::vector<std::string>{"R", "S", "a.txt", "b.txt"}));
  EXPECT_EQ(Port.Percents, (std::vector<std::string>{" 0%", "50%", "100%", "100%"}));
  // The list comes after the last file is counted and before the run completes.
  std::size_t list = LogIndex("list " + root + "/R.foh");
  EXPECT_EQ(Port.Log[list - 1], "percent 100%");
  EXPECT_EQ(Port.Log[list + 1], "percent 100%");
  EXPECT_EQ(Node("a.txt")->Data.Digest, DigestOfAbc);
  EXPECT_EQ(Node("b.txt")->Data.Digest, DigestOfA);
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Window.CurrentNode(), nullptr);
  EXPECT_EQ(Window.DoneCount(), 0);
  EXPECT_EQ(Port.ReadOuts[roPercent], "100%");
  EXPECT_TRUE(HasResult(Port.FilterBar, ncHashed));
}

struct TPercentCase {
  const char* Separator;
  std::vector<std::string> Percents;
};

std::ostream& operator<<(std::ostream& out, const TPercentCase& c) { return out << "'" << c.Separator << "'"; }

class RunPercents : public RunTest, public ::testing::WithParamInterface<TPercentCase> {};

TEST_P(RunPercents, CountFilesWithTheUsersSeparator) {
  Port.Separator = GetParam().Separator;
  std::string root = Disk.MakeFolder("three");
  for (const char* name : {"1", "2", "3"}) File(std::string("three/") + name, name);
  RunWith(abSHA256, {root});
  EXPECT_EQ(Port.Percents, GetParam().Percents);
}

INSTANTIATE_TEST_SUITE_P(ThreeFiles, RunPercents,
                         ::testing::Values(TPercentCase{".", {" 0%", "33.33%", "66.67%", "100%", "100%"}},
                                           TPercentCase{",", {" 0%", "33,33%", "66,67%", "100%", "100%"}}));

TEST_F(RunTest, ListOfFoldersOnlyIsDoneFromTheStart) {
  std::string root = Disk.MakeFolder("empty");
  Disk.MakeFolder("empty/inner");
  RunWith(abMD5, {root});
  EXPECT_EQ(Port.Percents, (std::vector<std::string>{"100%", "100%"}));
  EXPECT_EQ(Port.ListsWritten, std::vector<std::string>{root + "/empty.foh"});
}

TEST_F(RunTest, EachRootIsSavedRightAfterItsLastNode) {
  std::string folder = Disk.MakeFolder("A");
  File("A/one", "1");
  File("A/two", "2");
  std::string single = File("single.txt", "s");
  RunWith(abSHA1, {single, folder});
  EXPECT_EQ(Port.ListsWritten, (std::vector<std::string>{folder + "/A.foh", single + ".foh"}));
  // A's list follows its last file and comes before the single file is reached.
  std::size_t listA = LogIndex("list " + folder + "/A.foh");
  EXPECT_EQ(Port.Log[listA - 1], "percent 66.67%");
  EXPECT_LT(listA, LogIndex("repaint " + single + " -1"));
  EXPECT_EQ(LogIndex("list " + single + ".foh"), LogIndex("percent 100%") + 1);
  EXPECT_TRUE(IsHashListFile(folder + "/A.foh"));
  EXPECT_NE(ReadWholeFile(single + ".foh").find("algorithm: SHA1\r\n"), std::string::npos);
}

TEST_F(RunTest, StopInsideAFileKeepsItWaitingAndResumeReadsOnFromWhereItStopped) {
  std::string root = Disk.MakeFolder("data");
  File("data/after.txt", "abc");
  std::string big = Pattern(2 * 1024 * 1024);
  File("data/big.bin", big);
  Drop({root});
  Choose(abMD5);
  Port.OnPump = [this] {
    if (Window.vst().ProgressOf(Node("big.bin")) == 3 * Chunk) Window.btnStopClick();
  };
  Window.btnRunClick();
  Port.OnPump = nullptr;

  const TFileNode& record = Node("big.bin")->Data;
  EXPECT_EQ(Window.inStatus(), vsStop);
  EXPECT_EQ(record.CheckCode, ncWait);
  EXPECT_EQ(Window.vst().ProgressOf(Node("big.bin")), -1);
  EXPECT_EQ(record.Digest, "");
  EXPECT_EQ(Window.CurrentNode(), Node("big.bin"));
  EXPECT_EQ(Window.DoneCount(), 1);
  EXPECT_EQ(Port.ReadOuts[roPercent], "50%") << "the read-out keeps its last value";
  EXPECT_EQ(ProgressOf("big.bin"), (std::vector<std::string>{"524288", "1048576", "1572864"}));
  EXPECT_TRUE(Port.ListsWritten.empty()) << "a root is saved only when its last node is done";

  Port.Log.clear();
  Window.btnRunClick();
  EXPECT_EQ(ProgressOf("big.bin"), (std::vector<std::string>{"2097152"}));
  EXPECT_EQ(record.Digest, Md5Text(big));
  EXPECT_EQ(record.CheckCode, ncHashed);
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Port.ListsWritten.size(), 1u);
}

struct TChunkCase {
  std::size_t Size;
  std::vector<std::string> Progress;
};

std::ostream& operator<<(std::ostream& out, const TChunkCase& c) { return out << c.Size << " bytes"; }

class ChunkReads : public RunTest, public ::testing::WithParamInterface<TChunkCase> {};

TEST_P(ChunkReads, AreWholeChunksThenTheRest) {
  std::string bytes = Pattern(GetParam().Size);
  std::string path = File("file.bin", bytes);
  RunWith(abMD5, {path});
  EXPECT_EQ(ProgressOf(path), GetParam().Progress);
  EXPECT_EQ(Node(path)->Data.Digest, Md5Text(bytes));
  EXPECT_EQ(Window.vst().ProgressOf(Node(path)), -1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, ChunkReads,
                         ::testing::Values(TChunkCase{0, {}}, TChunkCase{1, {"1"}},
                                           TChunkCase{1024 * 1024, {"524288", "1048576"}},
                                           TChunkCase{1000000, {"524288", "1000000"}}));

TEST_F(RunTest, EmptyFileGetsTheDigestOfNothing) {
  std::string path = File("empty.dat", "");
  RunWith(abMD5, {path});
  EXPECT_EQ(Node(path)->Data.Digest, DigestOfNothing);
}

struct TPlaceholderCase {
  TAlgorithm Button;
  std::size_t Dashes;
};

std::ostream& operator<<(std::ostream& out, const TPlaceholderCase& c) { return out << AlgMenuCaption(c.Button); }

class Placeholders : public RunTest, public ::testing::WithParamInterface<TPlaceholderCase> {};

TEST_P(Placeholders, AreAsLongAsTheAlgorithmsDigestText) {
  std::string root = Disk.MakeFolder("odd");
  Disk.MakeSocket("odd/socket");
  Disk.MakeFifo("odd/fifo");
  File("odd/plain", "abc");
  RunWith(GetParam().Button, {root});
  std::string dashes(GetParam().Dashes, '-');
  std::string placeholder = dashes + "unreadable" + dashes;
  for (const char* name : {"fifo", "socket"}) {
    EXPECT_EQ(Node(name)->Data.CheckCode, ncUnreadable) << name;
    EXPECT_EQ(Node(name)->Data.Digest, placeholder) << name;
  }
  EXPECT_EQ(Node("plain")->Data.Digest.size(), placeholder.size());
  EXPECT_NE(ReadWholeFile(root + "/odd.foh").find(placeholder + " \\socket\r\n"), std::string::npos);
  EXPECT_EQ(Window.inStatus(), vsEnd);
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithm, Placeholders,
                         ::testing::Values(TPlaceholderCase{abMD5, 11}, TPlaceholderCase{abRIPEMD, 15},
                                           TPlaceholderCase{abSHA1, 15}, TPlaceholderCase{abSHA256, 27},
                                           TPlaceholderCase{abKeccak, 27}, TPlaceholderCase{abSHA512, 59},
                                           TPlaceholderCase{abWhirlpool, 59}));

// The descriptors this process holds open.
int OpenDescriptors() {
  std::filesystem::directory_iterator entries("/proc/self/fd");
  return static_cast<int>(std::distance(begin(entries), end(entries)));
}

// The first pump at a file is its disk test, the second the digest's own: by
// then the test has opened the file for the digest.
class BetweenTestAndDigest : public RunTest {
 protected:
  void RunActingAt(const std::string& name, const std::function<void()>& act, int atPump = 2) {
    Choose(abMD5);
    int pumpsAtFile = 0;
    Port.OnPump = [&] {
      if (Window.CurrentNode() == Node(name) && ++pumpsAtFile == atPump) act();
    };
    Window.btnRunClick();
    Port.OnPump = nullptr;
    EXPECT_GE(pumpsAtFile, atPump) << "the run never reached " << name;
  }
};

TEST_F(BetweenTestAndDigest, AFileSwappedForAFifoIsReadAsItWasTested) {
  std::string root = Disk.MakeFolder("swap");
  std::string path = File("swap/victim", "abc");
  // Written long before the run, so that reading it once is enough.
  timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), hourAgo, 0), 0);
  Drop({root});
  RunActingAt("victim", [&] {
    std::remove(path.c_str());
    ::mkfifo(path.c_str(), 0644);
  });
  EXPECT_EQ(Node("victim")->Data.CheckCode, ncHashed);
  EXPECT_EQ(Node("victim")->Data.Digest, Md5Text("abc"));
  EXPECT_EQ(Window.inStatus(), vsEnd);
}

TEST_F(BetweenTestAndDigest, AStopDropsTheOpenedFileAndAResumeTestsItAgain) {
  std::string root = Disk.MakeFolder("data");
  std::string path = File("data/a.txt", "abc");
  File("data/b.txt", "xyz");
  Drop({root});
  int before = OpenDescriptors();
  RunActingAt("a.txt", [&] {
    Window.btnStopClick();
    std::remove(path.c_str());
  });
  EXPECT_EQ(Window.inStatus(), vsStop);
  EXPECT_EQ(Node("a.txt")->Data.CheckCode, ncWait);
  EXPECT_EQ(OpenDescriptors(), before) << "the stopped file is closed";

  Window.btnRunClick();
  EXPECT_EQ(Node("a.txt")->Data.CheckCode, ncMiss) << "tested again, not read from the old descriptor";
  EXPECT_EQ(Node("b.txt")->Data.CheckCode, ncHashed);
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(OpenDescriptors(), before);
}

// The first pump at a file comes after its folder was listed and before the
// file is opened on that listing's word: whatever stands there now is found
// out by the look after reading, and then tested and read the full way.
struct TReplacedCase {
  const char* Name;
  std::function<void(const std::string& path)> Replace;
  NodeCheck Code;
  TResultReason Reason;
  const char* Digest;  // of what is read, for a file that is hashed
};

class ReplacedAfterListing : public BetweenTestAndDigest, public testing::WithParamInterface<TReplacedCase> {};

TEST_P(ReplacedAfterListing, IsTakenForWhatItIsNow) {
  const TReplacedCase& replaced = GetParam();
  std::string root = Disk.MakeFolder("swap");
  File("swap/first", "0");
  std::string path = File("swap/victim", "abc");
  Drop({root});
  RunActingAt("victim", [&] { replaced.Replace(path); }, 1);
  EXPECT_EQ(Node("victim")->Data.CheckCode, replaced.Code);
  EXPECT_EQ(Node("victim")->Data.Reason, replaced.Reason);
  if (replaced.Code == ncHashed) {
    EXPECT_EQ(Node("victim")->Data.Digest, Md5Text(replaced.Digest));
  }
  EXPECT_EQ(Window.inStatus(), vsEnd);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, ReplacedAfterListing,
    testing::Values(
        TReplacedCase{"LongerFile", [](const std::string& path) { WriteWholeFile(path, "abcdef"); }, ncHashed,
                      rrNone, "abcdef"},
        TReplacedCase{"ShorterFile", [](const std::string& path) { WriteWholeFile(path, "a"); }, ncHashed, rrNone,
                      "a"},
        TReplacedCase{"Folder",
                      [](const std::string& path) {
                        std::filesystem::remove(path);
                        std::filesystem::create_directory(path);
                      },
                      ncMiss, rrOtherKind, ""},
        TReplacedCase{"EmptyFifo",
                      [](const std::string& path) {
                        std::filesystem::remove(path);
                        ::mkfifo(path.c_str(), 0644);
                      },
                      ncUnreadable, rrNotRegular, ""}),
    [](const testing::TestParamInfo<TReplacedCase>& info) { return std::string(info.param.Name); });

TEST_F(BetweenTestAndDigest, AFifoInAListedFilesPlaceGivesUpNothing) {
  std::string root = Disk.MakeFolder("swap");
  std::string path = File("swap/victim", "abc");
  Drop({root});
  int fifo = -1;
  RunActingAt(
      "victim",
      [&] {
        std::filesystem::remove(path);
        ::mkfifo(path.c_str(), 0644);
        // Both ends held here, with bytes waiting, as a writer's would be.
        fifo = ::open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        ASSERT_EQ(::write(fifo, "kept", 4), 4);
      },
      1);
  ASSERT_GE(fifo, 0);
  char bytes[8] = {};
  EXPECT_EQ(::read(fifo, bytes, sizeof bytes), 4) << "the run took the writer's bytes";
  ::close(fifo);
  EXPECT_EQ(Node("victim")->Data.CheckCode, ncUnreadable);
  EXPECT_EQ(Node("victim")->Data.Reason, rrNotRegular);
}

// A file whose reads fail after it opened: the loopback device's speed, which
// the kernel lists as 4096 bytes and refuses to give.
bool ReadsFail(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  char byte;
  bool failed = ::read(fd, &byte, 1) < 0;
  ::close(fd);
  return failed;
}

TEST_F(RunTest, FileWhoseReadFailsIsUnreadableNotHashed) {
  const std::string unreadable = "/sys/class/net/lo/speed";
  if (!ReadsFail(unreadable)) GTEST_SKIP() << "no file here whose reads fail";
  std::string root = Disk.MakeFolder("reads");
  Disk.MakeLink("reads/speed", unreadable);
  RunWith(abSHA1, {root});
  EXPECT_EQ(Node("speed")->Data.CheckCode, ncUnreadable);
  EXPECT_EQ(Node("speed")->Data.Reason, rrReadFailed);
  const TResultDetails* details = Window.vst().ResultDetailsOf(Node("speed"));
  ASSERT_NE(details, nullptr);
  EXPECT_NE(details->Error, 0) << "the system's reason is kept";
  EXPECT_EQ(Node("speed")->Data.Digest, "---------------unreadable---------------");
  EXPECT_FALSE(ProgressOf("speed").empty()) << "it was opened and read";
}

TEST_F(RunTest, CheckListComparesWithoutCaseAndNeverReadsAResizedFile) {
  // Larger than one read: a small file is read at one go before its size is
  // known, a larger one is not read at all.
  const std::string listedB(600 * 1024, 'h');
  File("hand/a.txt", "abc");
  File("hand/b.txt", listedB);
  File("hand/c.txt", "a");
  File("hand/d.txt", "xyz");
  LoadHandList("4", {"000 \\hand", "101" + Size16(3) + Lower(DigestOfAbc) + " \\a.txt",
                     "101" + Size16(listedB.size()) + Md5Text(listedB) + " \\b.txt",
                     "101" + Size16(1) + "-----------unreadable-----------" + " \\c.txt",
                     "101" + Size16(3) + DigestOfAbc + " \\d.txt"});
  File("hand/b.txt", listedB + ", world");
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "hand:0 a.txt:3 b.txt:4 c.txt:2 d.txt:4");
  EXPECT_TRUE(ProgressOf("b.txt").empty()) << "a large file of another size is not read";
  EXPECT_EQ(Node("a.txt")->Data.Digest, Lower(DigestOfAbc)) << "a check list keeps its stored text";
  EXPECT_EQ(Node("c.txt")->Data.Digest, DigestOfA) << "no usable digest: the computed one is kept";
  EXPECT_TRUE(Port.ListsWritten.empty()) << "a check run saves nothing";
  // What each bad result rests on is kept for the window to show.
  const TFileTree& tree = Window.vst();
  EXPECT_EQ(Node("b.txt")->Data.Reason, rrSizeDiffers);
  ASSERT_NE(tree.ResultDetailsOf(Node("b.txt")), nullptr);
  EXPECT_EQ(tree.ResultDetailsOf(Node("b.txt"))->DiskSize, 600 * 1024 + 7);
  EXPECT_EQ(Node("d.txt")->Data.Reason, rrDigestDiffers);
  ASSERT_NE(tree.ResultDetailsOf(Node("d.txt")), nullptr);
  EXPECT_EQ(tree.ResultDetailsOf(Node("d.txt"))->Computed, Md5Text("xyz"));
  EXPECT_EQ(tree.ResultDetailsOf(Node("a.txt")), nullptr);
  EXPECT_EQ(tree.ResultDetailsOf(Node("c.txt")), nullptr);
}

TEST_F(RunTest, CheckListKeepsItsStoredDigestForAnUnreadableFile) {
  File("hand/a.txt", "abc");
  LoadHandList("1", {"000 \\hand", "101" + Size16(3) + DigestOfAbc + " \\a.txt"});
  std::remove(Disk.At("hand/a.txt").c_str());
  Disk.MakeSocket("hand/a.txt");
  Window.btnRunClick();
  EXPECT_EQ(Node("a.txt")->Data.CheckCode, ncUnreadable);
  EXPECT_EQ(Node("a.txt")->Data.Reason, rrNotRegular);
  EXPECT_EQ(Node("a.txt")->Data.Digest, DigestOfAbc);
}

struct THeaderCase {
  const char* Files;
  std::vector<std::string> Percents;
};

std::ostream& operator<<(std::ostream& out, const THeaderCase& c) { return out << "files: " << c.Files; }

class HeaderCounts : public RunTest, public ::testing::WithParamInterface<THeaderCase> {};

TEST_P(HeaderCounts, NeverLetTheReadOutCountPastItsTotal) {
  File("hand/a.txt", "abc");
  File("hand/b.txt", "a");
  LoadHandList(GetParam().Files, {"000 \\hand", "101" + Size16(3) + DigestOfAbc + " \\a.txt",
                                  "101" + Size16(1) + DigestOfA + " \\b.txt"});
  EXPECT_EQ(Port.ReadOuts[roFiles], GetParam().Files);
  Window.btnRunClick();
  EXPECT_EQ(Port.Percents, GetParam().Percents);
  EXPECT_EQ(Marks(Window.vst()), "hand:0 a.txt:3 b.txt:3");
}

INSTANTIATE_TEST_SUITE_P(StatedFewerOrMore, HeaderCounts,
                         ::testing::Values(THeaderCase{"1", {" 0%", "50%", "100%", "100%"}},
                                           THeaderCase{"4", {" 0%", "25%", "50%", "100%"}}));

class LateStop : public RunTest {
 protected:
  // Stops the run during the disk test of the missing file "m".
  void RunStoppingAtTheMissingFile(const std::vector<std::string>& names) {
    std::string root = Disk.MakeFolder("late");
    for (const std::string& name : names) {
      if (name == "m") {
        ::symlink("/nonexistent/veltrane", Disk.At("late/m").c_str());
      } else {
        File("late/" + name, name);
      }
    }
    Drop({root});
    Choose(abMD5);
    Port.OnPump = [this] {
      if (Window.CurrentNode() == Node("m")) Window.btnStopClick();
    };
    Window.btnRunClick();
    Port.OnPump = nullptr;
  }
};

TEST_F(LateStop, CountsTheFileAndStopsAtTheNextNode) {
  RunStoppingAtTheMissingFile({"a", "m", "z"});
  EXPECT_EQ(Window.inStatus(), vsStop);
  EXPECT_EQ(Node("m")->Data.CheckCode, ncMiss);
  EXPECT_EQ(Window.DoneCount(), 2);
  EXPECT_EQ(Window.CurrentNode(), Node("z"));
  EXPECT_EQ(Port.ReadOuts[roPercent], "66.67%");
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Marks(Window.vst()), "late:0 a:2 m:5 z:2");
  EXPECT_EQ(Port.ListsWritten.size(), 1u);
}

TEST_F(LateStop, AtTheLastNodeCompletesTheRun) {
  RunStoppingAtTheMissingFile({"a", "m"});
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Window.CurrentNode(), nullptr);
  EXPECT_EQ(Window.DoneCount(), 0);
  EXPECT_EQ(Port.ReadOuts[roPercent], "100%");
  EXPECT_TRUE(Port.CanDone);
  EXPECT_EQ(Port.ListsWritten.size(), 1u);
}

TEST_F(RunTest, ClosingDuringARunStopsItWithoutSavingTheUnfinishedRoot) {
  std::string root = Disk.MakeFolder("closing");
  File("closing/a", "a");
  File("closing/b", "b");
  Drop({root});
  Choose(abMD5);
  bool closed = false;
  Port.OnPump = [&] {
    if (Window.DoneCount() != 1 || closed) return;
    closed = true;
    Window.FormCloseQuery();
  };
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsStop);
  EXPECT_TRUE(Port.ListsWritten.empty());
  EXPECT_FALSE(IsHashListFile(root + "/closing.foh"));
}

TEST_F(RunTest, CollapsedFoldersAreOpenedForTheRun) {
  std::string root = Disk.MakeFolder("deep");
  File("deep/sub/x", "x");
  Drop({root});
  Window.vst().FullCollapse();
  Choose(abMD5);
  Window.btnRunClick();
  EXPECT_TRUE(Window.vst().GetFirst()->IsExpanded());
  EXPECT_TRUE(Node("sub")->IsExpanded());
}

}  // namespace
