// A run with reader threads against the run on one thread over the same odd
// trees: the same marks, counts, read-outs, reasons and list bytes, also when
// stopped at any point and resumed; and reading one file, where both runs meet
// files that change under them.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <random>

#include "app/run/file_digest.h"
#include "app/main_window.h"
#include "app/run/run_readers.h"
#include "example_tree.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "hashlist/list_recognition.h"
#include "list_fixture.h"
#include "scripted_port.h"
#include "temp_folder.h"
#include "window_fixture.h"

namespace {

constexpr std::int64_t Chunk = TMainWindow::ChunkSize;

// What a run leaves for the user to see.
struct TRunResult {
  std::string Marks;
  std::vector<std::string> Percents;
  std::vector<std::string> Lists;  // the bytes of each list written, in order
  std::vector<std::string> ChangedWhileRead;
  std::vector<std::string> WrongSize;
  std::vector<std::string> Messages;
  VSTStatus Status = vsWait;
  bool operator==(const TRunResult&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TRunResult& r) {
  out << r.Marks << " | status " << int(r.Status) << " | percents";
  for (const std::string& p : r.Percents) out << " " << p;
  return out << " | " << r.Lists.size() << " lists";
}

constexpr TRunReading OneReader{1, false};
constexpr TRunReading Readers[] = {{3, true}, {2, false}};

// A fresh window that loads `paths`, runs and, when `stopAt` says so at a
// pump, stops and resumes until the run is complete. Lists are read and
// removed after the run, so the next run finds the tree as this one did.
class TRun {
 public:
  explicit TRun(TRunReading reading) {
    Port.Tree = &Window.vst();
    Window.FormCreate();
    Window.SetRunReading(reading);
  }

  TRunResult Over(const std::vector<std::string>& paths, const std::function<bool(int pump)>& stopAt = {}) {
    EXPECT_TRUE(Window.FilesDropped(paths));
    if (Window.inKind() == vkCalc) Window.AlgorithmButtonPressed(abMD5);
    int pumps = 0;
    if (stopAt) {
      Port.OnPump = [&] {
        if (stopAt(++pumps) && Window.inStatus() == vsCalc) Window.btnStopClick();
      };
    }
    Window.btnRunClick();
    while (Window.inStatus() == vsStop) {
      ExpectDoneCountMatchesCurrentNode();
      Window.btnRunClick();
    }
    Port.OnPump = nullptr;
    TRunResult result{Marks(Window.vst()), Port.Percents,    {}, Port.ChangedWhileRead, Port.WrongSize,
                      Port.Texts(),        Window.inStatus()};
    for (const std::string& list : Port.ListsWritten) {
      result.Lists.push_back(ReadWholeFile(list));
      std::filesystem::remove(list);
    }
    return result;
  }

  // A stopped run has counted exactly the files before its current node.
  void ExpectDoneCountMatchesCurrentNode() const {
    int before = 0;
    const TFileTree& tree = Window.vst();
    for (const TTreeNode* node = tree.GetFirst(); node && node != Window.CurrentNode(); node = tree.GetNext(node)) {
      before += node->Data.IsFile == 1;
    }
    EXPECT_EQ(Window.DoneCount(), before);
  }

  TScriptedPort Port;
  TFixedDate Dates{{2014, 3, 7}};
  TMainWindow Window{Port, Dates};
};

struct TOddTree {
  const char* Title;
  // Builds the tree and gives the paths to drop; for a check, the list. Runs
  // leave the tree as they found it.
  std::function<std::vector<std::string>(const TTempFolder& disk)> Build;
};

std::ostream& operator<<(std::ostream& out, const TOddTree& tree) { return out << tree.Title; }

std::string Make(const TTempFolder& disk, const std::string& relative, std::string_view bytes) {
  std::string path = disk.MakeFile(relative);
  WriteWholeFile(path, bytes);
  return path;
}

std::vector<std::string> SmallAndLarge(const TTempFolder& disk) {
  std::string root = disk.MakeFolder("mixed");
  for (int i = 0; i < 40; ++i) Make(disk, "mixed/s" + std::to_string(i / 10) + "/f" + std::to_string(i), Pattern(i));
  Make(disk, "mixed/big/one", Pattern(2 * Chunk + 7));
  Make(disk, "mixed/big/two", Pattern(Chunk));
  disk.MakeFolder("mixed/empty");
  std::string single = Make(disk, "single.bin", Pattern(Chunk + 1));
  return {root, single};
}

std::vector<std::string> UnreadableAndLinks(const TTempFolder& disk) {
  std::string root = disk.MakeFolder("odd");
  Make(disk, "odd/a", "a");
  disk.MakeFifo("odd/fifo");
  disk.MakeSocket("odd/socket");
  disk.MakeLink("odd/dangling", "/nonexistent/veltrane");
  disk.MakeLink("odd/to-a", "a");
  Make(disk, "odd/z", "z");
  if (::access("/proc/version", R_OK) == 0) disk.MakeLink("odd/kernel", "/proc/version");
  return {root};
}

std::vector<std::string> GoneSinceTheScan(const TTempFolder& disk) {
  std::string root = disk.MakeFolder("gone");
  for (const char* name : {"a", "b", "c"}) Make(disk, std::string("gone/") + name, name);
  return {root};
}

// A list made by a run, then a file changed within its size, one resized, one removed.
std::vector<std::string> CheckWithBadAndMissing(const TTempFolder& disk) {
  std::string root = disk.MakeFolder("listed");
  for (int i = 0; i < 12; ++i) Make(disk, "listed/f" + std::to_string(i), Pattern(100 + i));
  Make(disk, "listed/big", Pattern(Chunk + 3));
  std::string list = root + "/listed.foh";
  if (!std::filesystem::exists(list)) {
    TRun make(OneReader);
    make.Over({root});
    TRun keep(OneReader);
    keep.Window.FilesDropped({root});
    keep.Window.AlgorithmButtonPressed(abMD5);
    keep.Window.btnRunClick();
  }
  Make(disk, "listed/f3", Pattern(103).replace(0, 1, "#"));
  Make(disk, "listed/f5", Pattern(7));
  std::filesystem::remove(root + "/f7");
  return {list};
}

class ParallelRun : public testing::TestWithParam<TOddTree> {
 protected:
  TTempFolder Disk;
};

TEST_P(ParallelRun, GivesWhatOneReaderGives) {
  std::vector<std::string> paths = GetParam().Build(Disk);
  TRunResult one = TRun(OneReader).Over(paths);
  EXPECT_EQ(one.Status, vsEnd);
  for (TRunReading reading : Readers) {
    EXPECT_EQ(TRun(reading).Over(paths), one) << reading.Readers << " readers";
  }
}

TEST_P(ParallelRun, StoppedAnywhereAndResumedGivesTheSame) {
  std::vector<std::string> paths = GetParam().Build(Disk);
  TRunResult one = TRun(OneReader).Over(paths);
  std::mt19937 random(7);
  for (int round = 0; round < 6; ++round) {
    int first = static_cast<int>(random() % 30) + 1;
    int every = static_cast<int>(random() % 9) + 2;
    TRunResult stopped =
        TRun(Readers[round % 2]).Over(paths, [&](int pump) { return pump >= first && (pump - first) % every == 0; });
    EXPECT_EQ(stopped.Marks, one.Marks) << "stops from pump " << first << " every " << every;
    EXPECT_EQ(stopped.Lists, one.Lists) << "stops from pump " << first << " every " << every;
    EXPECT_EQ(stopped.Status, vsEnd);
  }
}

INSTANTIATE_TEST_SUITE_P(OddTrees, ParallelRun,
                         testing::Values(TOddTree{"SmallAndLarge", SmallAndLarge},
                                         TOddTree{"UnreadableAndLinks", UnreadableAndLinks},
                                         TOddTree{"GoneSinceTheScan", GoneSinceTheScan},
                                         TOddTree{"CheckWithBadAndMissing", CheckWithBadAndMissing}),
                         [](const testing::TestParamInfo<TOddTree>& info) { return std::string(info.param.Title); });

// Files removed or resized between the scan and the run.
TEST(ParallelRunOfAChangedTree, MarksWhatTheDiskHoldsAtTheRun) {
  TTempFolder disk;
  std::vector<std::string> paths = GoneSinceTheScan(disk);
  for (TRunReading reading : {OneReader, Readers[0]}) {
    GoneSinceTheScan(disk);
    TRun run(reading);
    ASSERT_TRUE(run.Window.FilesDropped(paths));
    run.Window.AlgorithmButtonPressed(abMD5);
    std::filesystem::remove(disk.At("gone/b"));
    WriteWholeFile(disk.At("gone/c"), "longer than at the scan");
    run.Window.btnRunClick();
    EXPECT_EQ(Marks(run.Window.vst()), "gone:0 a:2 b:5 c:2") << reading.Readers;
    // The list keeps the size the digest was read at, so a check finds the file good.
    const TTreeNode* c = run.Window.vst().GetFirst();
    while (run.Window.vst().GetNext(c)) c = run.Window.vst().GetNext(c);
    EXPECT_EQ(c->Data.Size, 23) << reading.Readers;
    EXPECT_EQ(c->Data.Digest, Md5Text("longer than at the scan"));
    TRun check(reading);
    TRunResult checked = check.Over({disk.At("gone/gone.foh")});
    EXPECT_EQ(checked.Marks, "gone:0 a:3 b:5 c:3") << reading.Readers;
  }
}

TEST(ParallelRunClosed, WritesNoList) {
  TTempFolder disk;
  std::vector<std::string> paths = SmallAndLarge(disk);
  TRun run(Readers[0]);
  ASSERT_TRUE(run.Window.FilesDropped(paths));
  run.Window.AlgorithmButtonPressed(abMD5);
  run.Port.OnPump = [&] {
    if (run.Window.DoneCount() >= 1 && run.Window.inStatus() == vsCalc) run.Window.FormCloseQuery();
  };
  run.Window.btnRunClick();
  EXPECT_EQ(run.Window.inStatus(), vsStop);
  EXPECT_TRUE(run.Port.ListsWritten.empty());
  EXPECT_FALSE(std::filesystem::exists(paths[0] + "/mixed.foh"));
}

// --- One file read into its digest, changed at the second of its chunks.

constexpr std::size_t SmallChunk = 4096;

struct TReadCase {
  const char* Title;
  std::size_t Size;
  std::function<void(const std::string& path)> AtSecondChunk;  // none: left alone
  TReadEnd End;
};

std::ostream& operator<<(std::ostream& out, const TReadCase& c) { return out << c.Title; }

class FileRead : public testing::TestWithParam<TReadCase> {};

TEST_P(FileRead, EndsAsTheFileWas) {
  TTempFolder disk;
  std::string bytes = Pattern(GetParam().Size);
  std::string path = Make(disk, "file", bytes);
  timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  TReadableFile file;
  ASSERT_EQ(OpenAsTested(path, file), ncNone);
  TReadBuffer buffer(SmallChunk);
  std::vector<std::int64_t> progress;
  TReadSteps steps{[] { return true; },
                   [&](std::int64_t fed) {
                     progress.push_back(fed);
                     if (progress.size() == 1 && GetParam().AtSecondChunk) GetParam().AtSecondChunk(path);
                   }};
  TFileDigest digest = ReadFileDigest(file, daMD5, buffer, steps);
  EXPECT_EQ(digest.End, GetParam().End);
  EXPECT_EQ(digest.Size, static_cast<std::int64_t>(GetParam().Size));
  EXPECT_EQ(digest.Text, GetParam().End == reDigested ? Md5Text(bytes) : "");
}

void Append(const std::string& path) { WriteWholeFile(path, ReadWholeFile(path) + "more"); }
void Shorten(const std::string& path) { ::truncate(path.c_str(), 10); }
void Touch(const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }

INSTANTIATE_TEST_SUITE_P(Changes, FileRead,
                         testing::Values(TReadCase{"Calm", 3 * SmallChunk + 5, nullptr, reDigested},
                                         TReadCase{"WholeChunks", 2 * SmallChunk, nullptr, reDigested},
                                         TReadCase{"Empty", 0, nullptr, reDigested},
                                         // Read on a thread of their own, one chunk ahead of the digest.
                                         TReadCase{"ManyChunks", 9 * SmallChunk + 1, nullptr, reDigested},
                                         TReadCase{"ManyWholeChunks", 8 * SmallChunk, nullptr, reDigested},
                                         TReadCase{"GrownWhileReadAhead", 9 * SmallChunk + 1, Append, reChanged},
                                         TReadCase{"Grown", 3 * SmallChunk + 5, Append, reChanged},
                                         TReadCase{"GrownAfterWholeChunks", 2 * SmallChunk, Append, reChanged},
                                         TReadCase{"Shortened", 3 * SmallChunk + 5, Shorten, reChanged},
                                         TReadCase{"Touched", 3 * SmallChunk + 5, Touch, reChanged}),
                         [](const testing::TestParamInfo<TReadCase>& info) { return std::string(info.param.Title); });

// A Stop is heard before the next chunk is digested, however far ahead the
// file is being read, and ends the reading within that one read.
TEST(FileReadAhead, StopsBeforeTheNextChunk) {
  TTempFolder disk;
  std::string path = Make(disk, "file", Pattern(9 * SmallChunk + 1));
  TReadableFile file;
  ASSERT_EQ(OpenAsTested(path, file), ncNone);
  TReadBuffer buffer(SmallChunk);
  std::vector<std::int64_t> progress;
  TReadSteps steps{[&] { return progress.size() < 2; }, [&](std::int64_t fed) { progress.push_back(fed); }};
  TFileDigest digest = ReadFileDigest(file, daMD5, buffer, steps);
  EXPECT_EQ(digest.End, reStopped);
  EXPECT_EQ(progress, (std::vector<std::int64_t>{SmallChunk, 2 * SmallChunk}));
}

// --- Files of a device read one at a time: what the page cache holds goes to
// any reader, the rest to the device's lane.

// Drops a file's pages from the page cache; false where they stay (tmpfs, or pages in use).
bool Evict(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  ::fdatasync(fd);
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
  struct stat attributes;
  bool gone = ::fstat(fd, &attributes) == 0 && attributes.st_size > 0;
  if (gone) {
    void* map = ::mmap(nullptr, static_cast<std::size_t>(attributes.st_size), PROT_READ, MAP_SHARED, fd, 0);
    unsigned char resident = 1;
    gone = map != MAP_FAILED && ::mincore(map, 1, &resident) == 0 && !(resident & 1);
    if (map != MAP_FAILED) ::munmap(map, static_cast<std::size_t>(attributes.st_size));
  }
  ::close(fd);
  return gone;
}

TEST(FileNotToWait, ReadsWhatIsCachedAndLeavesTheRestUnread) {
  TTempFolder disk;
  std::string bytes = Pattern(3 * SmallChunk + 5);
  std::string path = Make(disk, "file", bytes);
  TReadBuffer buffer(SmallChunk);
  TReadSteps steps{[] { return true; }, [](std::int64_t) {}};
  for (bool cached : {true, false}) {
    if (!cached && !Evict(path)) GTEST_SKIP() << "the page cache keeps the files of " << disk.At("");
    TReadableFile file;
    ASSERT_EQ(OpenAsTested(path, file), ncNone);
    file.AskNotToWait();
    TFileDigest digest = ReadFileDigest(file, daMD5, buffer, steps);
    EXPECT_EQ(digest.End, cached ? reDigested : reWouldWait) << cached;
    // Nothing was taken from a file that would have had to wait: read again, it gives all.
    if (!cached) digest = ReadFileDigest(file, daMD5, buffer, steps);
    EXPECT_EQ(digest.Text, Md5Text(bytes)) << cached;
  }
}

// Cached and uncached files in turn, more of them than the ring has slots:
// each outcome comes back in order with its file's digest.
TEST(FilesOfALane, ComeBackInOrderCachedOrNot) {
  TTempFolder disk;
  std::vector<std::string> paths, digests;
  int evicted = 0;
  for (int i = 0; i < 40; ++i) {
    std::string bytes = Pattern(static_cast<std::size_t>(i % 3) * SmallChunk + static_cast<std::size_t>(i));
    paths.push_back(Make(disk, "f" + std::to_string(i), bytes));
    digests.push_back(Md5Text(bytes));
    if (i % 3 != 1) evicted += Evict(paths.back());
  }
  if (evicted == 0) GTEST_SKIP() << "the page cache keeps the files of " << disk.At("");
  TRunReaders readers(3, daMD5, SmallChunk, 8);
  std::size_t queued = 0;
  std::vector<TReadJob> jobs;
  for (std::size_t taken = 0; taken < paths.size(); ++taken) {
    for (; queued < paths.size() && readers.Room() > jobs.size(); ++queued) {
      jobs.push_back({{nullptr, AT_FDCWD, paths[queued], 0}, true, -1, 0, 0});
    }
    readers.Push(jobs);
    TReadOutcome* outcome = nullptr;
    while (!(outcome = readers.Front(std::chrono::milliseconds(100)))) {
    }
    EXPECT_EQ(outcome->Test.Code, ncNone) << taken;
    EXPECT_EQ(outcome->Digest.End, reDigested) << taken;
    EXPECT_EQ(outcome->Digest.Text, digests[taken]) << taken;
    readers.Pop();
  }
}

}  // namespace
