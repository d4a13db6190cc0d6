#include "filelist/disk_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

#include "filelist/event_pump.h"
#include "temp_folder.h"

namespace {

class TCountingPump final : public TEventPump {
 public:
  void PumpEvents() override { ++Pumps; }
  int Pumps = 0;
};

struct TCheckCase {
  const char* Label;
  std::function<std::string(const TTempFolder&)> Make;
  std::uint8_t IsFile;
  std::int64_t ExpectedSize;
  NodeCheck Code;
  TResultReason Reason;
};

class CheckEntryTest : public testing::TestWithParam<TCheckCase> {};

TEST_P(CheckEntryTest, GivesTheCodeAndWhyForWhatIsOnDisk) {
  const TCheckCase& c = GetParam();
  TTempFolder folder;
  std::string path = c.Make(folder);
  TCountingPump pump;
  EXPECT_EQ(CheckEntry(pump, path, c.IsFile, c.ExpectedSize), c.Code);
  EXPECT_EQ(pump.Pumps, 1);
  TEntryResult result = TestEntryAt(pump, AT_FDCWD, path.c_str(), c.IsFile, c.ExpectedSize);
  EXPECT_EQ(result.Code, c.Code);
  EXPECT_EQ(result.Reason, c.Reason);
  // Only a size that differs has a detail here: the disk's.
  EXPECT_EQ(result.Details.DiskSize, c.Reason == rrSizeDiffers ? 101 : -1);
}

std::string File101(const TTempFolder& f) { return f.MakeFile("f.bin", 101); }

INSTANTIATE_TEST_SUITE_P(
    Entries, CheckEntryTest,
    testing::Values(
        TCheckCase{"any size when not compared", File101, 1, -1, ncNone, rrNone},
        TCheckCase{"size differs", File101, 1, 100, ncBad, rrSizeDiffers},
        TCheckCase{"size matches", File101, 1, 101, ncNone, rrNone},
        TCheckCase{"missing before any size test", [](auto& f) { return f.At("gone"); }, 1, 100, ncMiss, rrNotThere},
        TCheckCase{"socket cannot be opened", [](auto& f) { return f.MakeSocket("s"); }, 1, -1, ncUnreadable,
                   rrNotRegular},
        TCheckCase{"FIFO is never opened", [](auto& f) { return f.MakeFifo("p"); }, 1, -1, ncUnreadable, rrNotRegular},
        TCheckCase{"device is never opened", [](auto&) { return std::string("/dev/zero"); }, 1, -1, ncUnreadable,
                   rrNotRegular},
        TCheckCase{"folder is no file", [](auto& f) { return f.MakeFolder("d"); }, 1, -1, ncMiss, rrOtherKind},
        TCheckCase{"dangling link", [](auto& f) { return f.MakeLink("l", f.At("nowhere")); }, 1, -1, ncMiss,
                   rrNotThere},
        TCheckCase{"link tested as its file", [](auto& f) { return f.MakeLink("l", File101(f)); }, 1, 100, ncBad,
                   rrSizeDiffers},
        TCheckCase{"folder present", [](auto& f) { return f.MakeFolder("d"); }, 0, -1, ncNone, rrNone},
        TCheckCase{"any flag but 1 means folder", [](auto& f) { return f.MakeFolder("d"); }, 7, -1, ncNone, rrNone},
        TCheckCase{"folder missing", [](auto& f) { return f.At("gone"); }, 0, -1, ncMiss, rrNotThere},
        TCheckCase{"file is no folder", File101, 0, -1, ncMiss, rrOtherKind},
        TCheckCase{"link to a folder", [](auto& f) { return f.MakeLink("l", f.MakeFolder("d")); }, 0, -1, ncNone,
                   rrNone}),
    [](const testing::TestParamInfo<TCheckCase>& info) {
      std::string name;
      for (const char* c = info.param.Label; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Tests run as root, who can open anything; a child that gave up root cannot
// open a file only root may read, though it sees the file is there.
TEST(CheckEntry, AFileThatCannotBeOpenedIsUnreadable) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop privileges";
  std::string path = "/tmp/veltrane-unreadable-" + std::to_string(::getpid());
  int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0);
  ::close(fd);
  pid_t child = ::fork();
  if (child == 0) {
    TCountingPump pump;
    bool dropped = ::setgid(65534) == 0 && ::setuid(65534) == 0;
    if (!dropped) ::_exit(100);
    TEntryResult result = TestEntryAt(pump, AT_FDCWD, path.c_str(), 1, -1);
    // The code, and whether the reason and the system's errno came with it.
    ::_exit(result.Code + (result.Reason == rrCannotOpen ? 10 : 0) + (result.Details.Error == EACCES ? 20 : 0));
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ::unlink(path.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), ncUnreadable + 10 + 20);
}

TEST(FileSizeOf, ReadsTheSizeWithoutOpening) {
  TTempFolder folder;
  EXPECT_EQ(FileSizeOf(folder.MakeFile("f", 4097)), 4097);
  EXPECT_EQ(FileSizeOf(folder.MakeLink("l", folder.At("f"))), 4097);
  EXPECT_EQ(FileSizeOf(folder.At("gone")), -1);
  EXPECT_EQ(FileSizeOf(folder.MakeLink("dangling", folder.At("gone"))), -1);
}

}  // namespace
