// The figures of a run in bytes that the command line's progress line and
// the window's title show: bytes done, speed, time left, and how a run is
// followed through the rows it repaints.

#include "app/run/run_progress.h"

#include <gtest/gtest.h>

#include "app/run/run_watch.h"
#include "filelist/read_buffer.h"
#include "filelist/tree.h"
#include "moved_clock.h"

namespace {

using namespace std::chrono_literals;
using TClock = TRunProgress::TClock;

TEST(RunProgress, CountsBytesOfFilesLeftAndReadAndTellsSpeedAndTimeLeft) {
  TClock::time_point t0{};
  TRunProgress run;
  run.Start(10'000'000, t0);
  EXPECT_EQ(run.Text(t0), "0 B of 10.0 MB, --.- MB/s, --:-- left");

  run.NodeReached(0, t0);  // the root folder
  run.NodeReached(1'000'000, t0);
  run.FileRead(524'288, t0 + 250ms);
  EXPECT_EQ(run.DoneBytes(), 524'288);
  run.FileRead(1'000'000, t0 + 500ms);
  run.NodeReached(3'000'000, t0 + 500ms);  // missing on disk: never read, done all the same
  run.NodeReached(6'000'000, t0 + 500ms);
  run.FileRead(1'000'000, t0 + 2s);
  EXPECT_EQ(run.DoneBytes(), 5'000'000);
  // The missing file is work done as much as the read ones: the time left is
  // the rest of the bytes at the pace the run gets through bytes.
  EXPECT_DOUBLE_EQ(run.Speed(t0 + 2s), 2'500'000.0);
  EXPECT_EQ(run.Text(t0 + 2s), "5.0 MB of 10.0 MB, 2.5 MB/s, 0:02 left");
}

TEST(RunProgress, TheSpeedFollowsTheLastSecondsOnly) {
  TClock::time_point t0{};
  TRunProgress run;
  run.Start(1'000'000'000, t0);
  run.NodeReached(1'000'000'000, t0);
  std::int64_t read = 0;
  for (auto t = 100ms; t <= 10s; t += 100ms) run.FileRead(read += (t <= 5s ? 1'000'000 : 10'000'000), t0 + t);
  // 1 MB per tenth of a second for five seconds, then ten times that.
  EXPECT_NEAR(run.Speed(t0 + 10s), 100e6, 3e6);
}

TEST(RunProgress, AFileReadAgainFromItsStartOrLargerThanListedKeepsTheFiguresSound) {
  TClock::time_point t0{};
  TRunProgress run;
  run.Start(1000, t0);
  run.NodeReached(1000, t0);
  run.FileRead(600, t0 + 1s);
  run.FileRead(300, t0 + 2s);  // read again from its start
  EXPECT_EQ(run.DoneBytes(), 300);
  run.FileRead(1500, t0 + 3s);  // grew since it was listed
  EXPECT_EQ(run.DoneBytes(), 1500);
  EXPECT_EQ(run.TotalBytes(), 1500);
  EXPECT_EQ(run.Text(t0 + 3s).substr(0, 20), "1.5 kB of 1.5 kB, 0.");
}

TEST(RunProgress, ByteCountsAndTimesRead) {
  EXPECT_EQ(ByteCount(0), "0 B");
  EXPECT_EQ(ByteCount(999), "999 B");
  EXPECT_EQ(ByteCount(1500), "1.5 kB");
  EXPECT_EQ(ByteCount(999'960), "1.0 MB");
  EXPECT_EQ(ByteCount(40'000'000'000), "40.00 GB");
  EXPECT_EQ(ByteCount(1'200'000'000'000), "1.20 TB");
  EXPECT_EQ(TimeLeft(0), "0:00");
  EXPECT_EQ(TimeLeft(6.2), "0:07");
  EXPECT_EQ(TimeLeft(754), "12:34");
  EXPECT_EQ(TimeLeft(3723), "1:02:03");
  EXPECT_EQ(TimeLeft(-1), "--:--");
  EXPECT_EQ(TimeLeft(1e300), "--:--");
}

// One file of `total` bytes, `read` of them read `elapsed` after the start.
struct TFiguresCase {
  const char* Name;
  std::int64_t Total;
  std::int64_t Read;
  std::chrono::milliseconds Elapsed;
  const char* Line;   // the progress line's figures, 1 of 3 files done
  const char* Short;  // the title's
};

TEST(RunProgress, FiguresReadTheSameInTheLineAndTheTitle) {
  const TFiguresCase cases[] = {
      {"too early to tell", 10'000'000, 100'000, 100ms, "1 of 3 files, 100.0 kB of 10.0 MB, --.- MB/s, --:-- left",
       "1% - --.- MB/s - --:-- left"},
      {"gigabytes a second", 4'000'000'000, 1'680'000'000, 1400ms,
       "1 of 3 files, 1.68 GB of 4.00 GB, 1200.0 MB/s, 0:02 left", "42% - 1.20 GB/s - 0:02 left"},
      {"a slow disk", 2'000'000'000, 85'200'000, 1s, "1 of 3 files, 85.2 MB of 2.00 GB, 85.2 MB/s, 0:23 left",
       "4% - 85.2 MB/s - 0:23 left"},
      {"an hour and more", 1'000'000'000'000, 1'000'000'000, 5s,
       "1 of 3 files, 1.00 GB of 1.00 TB, 200.0 MB/s, 1:23:15 left", "0% - 200.0 MB/s - 1:23:15 left"},
      {"done", 5000, 5000, 1s, "1 of 3 files, 5.0 kB of 5.0 kB, 0.0 MB/s, 0:00 left", "100% - 5.0 kB/s - 0:00 left"},
      {"nothing to read", 0, 0, 1s, "1 of 3 files, 0 B of 0 B, 0.0 MB/s, --:-- left", "0% - 0 B/s - --:-- left"},
  };
  for (const TFiguresCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TClock::time_point t0{};
    TRunProgress run;
    run.Start(c.Total, t0);
    run.NodeReached(c.Total, t0);
    run.FileRead(c.Read, t0 + c.Elapsed);
    EXPECT_EQ(FilesAndBytesText(1, "3", run, t0 + c.Elapsed), c.Line);
    EXPECT_EQ(run.ShortText(t0 + c.Elapsed), c.Short);
  }
}

TEST(RunProgress, ABytesSpeedIsShownInTheUnitsOfItsCounts) {
  EXPECT_EQ(SpeedText(-1), "--.- MB/s");
  EXPECT_EQ(SpeedText(0), "0 B/s");
  EXPECT_EQ(SpeedText(999.4), "999 B/s");
  EXPECT_EQ(SpeedText(85'200'000), "85.2 MB/s");
  EXPECT_EQ(SpeedText(1'204'000'000), "1.20 GB/s");
}

TEST(RunProgress, AResumedRunCountsWhatWasDoneButMeasuresSpeedFromItsOwnStart) {
  TClock::time_point t0{};
  TRunProgress run;
  run.Start(10'000, t0, 6'000);
  run.NodeReached(4'000, t0);
  run.FileRead(1'000, t0 + 1s);
  EXPECT_EQ(run.DoneBytes(), 7'000);
  EXPECT_EQ(run.DonePercent(), 70);
  EXPECT_DOUBLE_EQ(run.Speed(t0 + 1s), 1'000.0);
  EXPECT_DOUBLE_EQ(run.SecondsLeft(t0 + 1s), 3.0);
}

// A folder holding files of 1000, 3000 and 6000 bytes, watched by a clock the test moves.
class RunWatch : public ::testing::Test {
 protected:
  RunWatch() {
    TTreeNode* folder = Tree.InsertNode(Tree.RootNode(), amAddChildLast);
    for (std::int64_t size : {1000, 3000, 6000}) {
      TTreeNode* file = Tree.InsertNode(folder, amAddChildLast);
      file->Data.IsFile = 1;
      file->Data.Size = size;
      Files.push_back(file);
    }
  }

  TFileTree Tree;
  std::vector<TTreeNode*> Files;
  TMovedClock Clock;
  TRunWatch Watch{Clock.Now()};
};

TEST_F(RunWatch, FollowsTheCurrentNodeAndItsFilesProgress) {
  Watch.Start(Tree, nullptr);
  EXPECT_EQ(Watch.Progress().TotalBytes(), 10'000);
  Watch.Repainted(Tree.GetFirst(), Tree.GetFirst());
  Watch.Repainted(Files[0], Files[0]);
  Tree.SetProgress(Files[0], 500);
  Clock.Move(1s);
  Watch.Repainted(Files[0], Files[0]);
  EXPECT_EQ(Watch.Progress().DoneBytes(), 500);
  // The row of the file before is repainted as the run moves on; it reads no more.
  Tree.SetProgress(Files[0], -1);
  Watch.Repainted(Files[0], Files[1]);
  Watch.Repainted(Files[1], Files[1]);
  EXPECT_EQ(Watch.Progress().DoneBytes(), 1'000) << "the file left counts in full";
  EXPECT_EQ(Watch.Current(), Files[1]);
}

TEST_F(RunWatch, AResumeStartsWithTheFilesBeforeItsNodeDone) {
  Watch.Start(Tree, Files[2]);
  EXPECT_EQ(Watch.Progress().DoneBytes(), 4'000);
  EXPECT_EQ(Watch.Progress().DonePercent(), 40);
  Watch.Repainted(Files[2], Files[2]);
  Tree.SetProgress(Files[2], 3'000);
  Clock.Move(1s);
  Watch.Repainted(Files[2], Files[2]);
  EXPECT_EQ(Watch.Progress().DoneBytes(), 7'000);
  EXPECT_EQ(Watch.Progress().ShortText(Clock.Time()), "70% - 3.0 kB/s - 0:01 left");
}

// A run over many files that readers ahead of it have mostly read already, at a
// known pace: each file costs `PerFile` and its bytes at `BytesPerSecond`. The
// run repaints a node as it becomes the current one, and the row of a file it
// waits for after every chunk, as the window and the command line see it.
struct TPaceCase {
  const char* Name;
  std::vector<std::int64_t> Sizes;  // repeated to `Files` files
  int Files;
  std::int64_t SeenReadFrom;  // files this large are waited for, their chunks seen
};

void PrintTo(const TPaceCase& c, std::ostream* out) { *out << c.Name; }

class RunPace : public ::testing::TestWithParam<TPaceCase> {
 protected:
  static constexpr double BytesPerSecond = 60e6;
  static constexpr std::chrono::microseconds PerFile{25};
  static constexpr auto Chunk = static_cast<std::int64_t>(ReadChunkSize);

  RunPace() {
    const TPaceCase& c = GetParam();
    TTreeNode* folder = nullptr;
    for (int i = 0; i < c.Files; ++i) {
      // Folders of a thousand, as a scan finds them.
      if (i % 1000 == 0) folder = Tree.InsertNode(Tree.RootNode(), amAddChildLast);
      TTreeNode* file = Tree.InsertNode(folder, amAddChildLast);
      file->Data.IsFile = 1;
      file->Data.Size = c.Sizes[i % c.Sizes.size()];
    }
  }

  static TClock::duration CostOf(std::int64_t bytes) {
    return std::chrono::duration_cast<TClock::duration>(std::chrono::duration<double>(bytes / BytesPerSecond));
  }

  TFileTree Tree;
  TMovedClock Clock;
  TRunWatch Watch{Clock.Now()};
};

TEST_P(RunPace, TheSpeedAndTimeLeftAreTheRunsOwnWithinATenth) {
  Watch.Start(Tree, nullptr);
  const std::int64_t total = Watch.Progress().TotalBytes();
  TClock::duration spent{};
  int compared = 0;
  // What the figures say against the true pace so far, once the run has gone
  // long enough for a speed to be told and while there is time left to tell.
  auto compare = [&](std::int64_t done) {
    Clock.Set(TClock::time_point{} + spent);
    const double seconds = std::chrono::duration<double>(spent).count();
    const double pace = static_cast<double>(done) / seconds;
    const double left = static_cast<double>(total - done) / pace;
    // One wrong figure says it all; the rest of the run would only repeat it.
    if (seconds < 1.0 || left < 0.5 || HasFailure()) return;
    EXPECT_NEAR(Watch.Progress().Speed(Clock.Time()), pace, pace / 10) << "after " << done << " bytes";
    EXPECT_NEAR(Watch.Progress().SecondsLeft(Clock.Time()), left, left / 10) << "after " << done << " bytes";
    ++compared;
  };
  std::int64_t done = 0;
  const TTreeNode* previous = nullptr;
  for (TTreeNode* node = Tree.GetFirst(); node; node = Tree.GetNext(node)) {
    Clock.Set(TClock::time_point{} + spent);
    if (previous) Watch.Repainted(previous, node);
    Watch.Repainted(node, node);
    compare(done);
    previous = node;
    TFileNode& record = node->Data;
    if (record.IsFile != 1) continue;
    spent += PerFile;
    if (record.Size < GetParam().SeenReadFrom) {
      spent += CostOf(record.Size);
    } else {
      for (std::int64_t read = 0; read < record.Size;) {
        const std::int64_t part = std::min(Chunk, record.Size - read);
        read += part;
        spent += CostOf(part);
        Clock.Set(TClock::time_point{} + spent);
        Tree.SetProgress(node, read);
        Watch.Repainted(node, node);
        compare(done + read);
      }
      Tree.SetProgress(node, -1);
    }
    done += record.Size;
  }
  EXPECT_GT(compared, 100) << "the run was too short to tell a speed";
}

INSTANTIATE_TEST_SUITE_P(
    Trees, RunPace,
    ::testing::Values(TPaceCase{"OneKiBFiles", {1024}, 100'000, INT64_MAX},
                      TPaceCase{
                          "SmallFilesOfManySizes", {0, 100, 4096, 1500, 65'536, 700, 20'000, 9}, 60'000, INT64_MAX},
                      TPaceCase{"LargeFilesAmongSmall", {2'000, 300'000, 40'000'000, 8'000, 12'000}, 2'000, 1'000'000}),
    [](const ::testing::TestParamInfo<TPaceCase>& info) { return std::string(info.param.Name); });

}  // namespace
