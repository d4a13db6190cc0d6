/*
 * Checks the disk tests for one entry. CheckEntry and TestEntryAt must give the same code for each
 * kind of entry, and TestEntryAt must also give the reason and its detail. A forked child that has
 * given up root shows that a file it may not read is unreadable, with the system's error.
 * TestFileKeepingOpen can leave a file open on its folder's listing, and the file's Unchanged must
 * then catch any change made after the opening. FileSizeOf reads a size through links. A counting
 * pump records how often a test hands control to the event loop.
 */
#include "filelist/disk_test.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <functional>

#include "filelist/event_pump.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "temp_folder.h"

namespace {

// Only counts the pumps, so a test can check that one CheckEntry yields exactly once.
class TCountingPump final : public TEventPump {
 public:
  void PumpEvents() override { ++Pumps; }
  int Pumps = 0;
};

// One row of the table: Make builds the entry inside a fresh folder, IsFile and ExpectedSize go to
// both checks, and both must agree on Code. ExpectedSize -1 leaves the size uncompared.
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
  // The pump count is read right after CheckEntry, before TestEntryAt pumps as well, so exactly
  // one pump per check is what is tested.
  EXPECT_EQ(CheckEntry(pump, path, c.IsFile, c.ExpectedSize), c.Code);
  EXPECT_EQ(pump.Pumps, 1);
  TEntryResult result = TestEntryAt(pump, AT_FDCWD, path.c_str(), c.IsFile, c.ExpectedSize);
  EXPECT_EQ(result.Code, c.Code);
  EXPECT_EQ(result.Reason, c.Reason);
  // Only a size that differs has a detail here: the disk's.
  EXPECT_EQ(result.Details.DiskSize, c.Reason == rrSizeDiffers ? 101 : -1);
}

// 101 bytes, so an expected 100 differs and an expected 101 matches.
std::string File101(const TTempFolder& f) { return f.MakeFile("f.bin", 101); }

// The rows show the flag's rule: 1 asks for a file, and 0 or 7 ask for a folder. Links are
// followed: "link tested as its file" sees the 101-byte target, so against 100 it gives ncBad with
// rrSizeDiffers. A missing entry gives ncMiss before any size is compared.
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
      // Test names may hold only letters, digits and underscores, so "size differs" becomes
      // "size_differs".
      for (const char* c = info.param.Label; *c; ++c) name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
      return name;
    });

// Tests run as root, who can open anything; a child that gave up root cannot
// read a file only root may read, though it sees the file is there, nor its own
// file whose owner may not read it, whatever others may.
TEST(CheckEntry, AFileThatMayNotBeReadIsUnreadable) {
  // Only root can chown the files and switch the child to another user.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to drop privileges";
  constexpr uid_t Nobody = 65534;
  struct TCase {
    const char* Name;
    uid_t Owner;
    mode_t Mode;
    NodeCheck Code;
  };
  // The owner's own bits decide for the owner: mode 0244 lets others read but not the owner, who
  // is also the child. The root-owned 0604 file is read through the "others" bits, since the
  // child's group is not root's.
  const TCase cases[] = {{"root-only", 0, 0600, ncUnreadable},
                         {"own, write-only", Nobody, 0244, ncUnreadable},
                         {"own, readable", Nobody, 0400, ncNone},
                         {"others may read", 0, 0604, ncNone}};
  TTempFolder folder;
  // The child must be able to search the folder to reach the files at all.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
  for (const TCase& c : cases) {
    std::string path = folder.MakeFile(c.Name, 1);
    ASSERT_EQ(::chown(path.c_str(), c.Owner, 0), 0);
    ASSERT_EQ(::chmod(path.c_str(), c.Mode), 0);
  }
  // The privileges are dropped only in a child, so the test process stays root.
  pid_t child = ::fork();
  if (child == 0) {
    TCountingPump pump;
    // setgid must come before setuid, because after setuid a non-root process may no longer change
    // its group. Exit code 100 cannot come from the four result bits, whose highest value is 15.
    if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0) ::_exit(100);
    int wrong = 0;
    for (const TCase& c : cases) {
      // An unreadable file says why, in the system's words.
      TEntryResult result = TestEntryAt(pump, AT_FDCWD, folder.At(c.Name).c_str(), 1, -1);
      // For a case expected to be readable the reason is not checked, so why is true.
      bool why = c.Code != ncUnreadable || (result.Reason == rrCannotOpen && result.Details.Error == EACCES);
      // Each case shifts in one bit. If only "own, readable" goes wrong, the exit code is 0b0010,
      // which is 2.
      wrong = wrong * 2 + (CheckEntry(pump, folder.At(c.Name), 1, -1) != c.Code || result.Code != c.Code || !why);
    }
    ::_exit(wrong);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child killed by a signal fails here, instead of its status being read as an exit code.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "one bit per wrong case, the first case highest";
}

// A file opened on its folder's listing has had no look of its own: the look
// after reading must tell every change since the opening from none.
struct TOnListingCase {
  const char* Name;
  std::function<void(const std::string& path)> Act;
  bool Unchanged;
};

class OpenedOnListing : public testing::TestWithParam<TOnListingCase> {};

TEST_P(OpenedOnListing, TheLookAfterReadingCatchesAChangeSinceTheOpening) {
  TTempFolder folder;
  std::string path = folder.MakeFile("f", 3);
  // Written an hour ago: nothing but the case's act falls after the opening.
  timespec hourAgo[2] = {{::time(nullptr) - 3600, 0}, {::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), hourAgo, 0), 0);
  TCountingPump pump;
  TReadableFile file;
  // The expected size is 3 and the read is 3 bytes, so the whole file is read at one go, as the
  // opening on the listing requires.
  ASSERT_EQ(TestFileKeepingOpen(pump, AT_FDCWD, path.c_str(), 3, file, 3).Code, ncNone);
  ASSERT_TRUE(file.OnListing());
  GetParam().Act(path);
  EXPECT_EQ(file.Unchanged(), GetParam().Unchanged);
}

// Opens without O_CREAT, so the file must exist. With flags 0, "xyz" overwrites the three bytes
// and keeps the size. With O_APPEND, "more" makes the file seven bytes long. A failed ASSERT
// returns only from this helper.
void WriteAt(const std::string& path, const char* bytes, int flags) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, bytes, std::strlen(bytes)), static_cast<ssize_t>(std::strlen(bytes)));
  ::close(fd);
}

// RenamedAway stays unchanged, because a rename leaves the open file's contents and times as they
// were.
INSTANTIATE_TEST_SUITE_P(
    Changes, OpenedOnListing,
    testing::Values(TOnListingCase{"Untouched", [](const std::string&) {}, true},
                    TOnListingCase{"RenamedAway",
                                   [](const std::string& path) { ::rename(path.c_str(), (path + ".old").c_str()); },
                                   true},
                    TOnListingCase{"RewrittenInPlace", [](const std::string& path) { WriteAt(path, "xyz", 0); },
                                   false},
                    TOnListingCase{"Longer", [](const std::string& path) { WriteAt(path, "more", O_APPEND); }, false},
                    // A time set ahead cannot be told from a write; it costs a full test and a second read.
                    TOnListingCase{"TimeSetAhead",
                                   [](const std::string& path) {
                                     timespec ahead[2] = {{::time(nullptr) + 3600, 0}, {::time(nullptr) + 3600, 0}};
                                     ::utimensat(AT_FDCWD, path.c_str(), ahead, 0);
                                   },
                                   false}),
    [](const testing::TestParamInfo<TOnListingCase>& info) { return std::string(info.param.Name); });

// Only a file read at one go, of the size expected, is opened on the listing's
// word; anything that cannot be opened so gets the full test and its reason.
TEST(OpenedOnListing, OnlyWhereOneReadOfTheExpectedSizeServes) {
  TTempFolder folder;
  const auto chunk = static_cast<std::int64_t>(ReadChunkSize);
  std::string small = folder.MakeFile("small", 3);
  std::string large = folder.MakeFile("large", ReadChunkSize);
  TCountingPump pump;
  TReadableFile file;
  // The file is of the full chunk size but its size is not given (-1), so the file is not opened
  // on the listing's word.
  ASSERT_EQ(TestFileKeepingOpen(pump, AT_FDCWD, large.c_str(), -1, file, chunk).Code, ncNone);
  EXPECT_FALSE(file.OnListing());
  // A 3-byte file tested against 5 fails on its size and is left closed.
  ASSERT_EQ(TestFileKeepingOpen(pump, AT_FDCWD, small.c_str(), 5, file, 3).Reason, rrSizeDiffers);
  EXPECT_FALSE(file.IsOpen());
  TEntryResult gone = TestFileKeepingOpen(pump, AT_FDCWD, folder.At("gone").c_str(), -1, file, 3);
  EXPECT_EQ(gone.Code, ncMiss);
  EXPECT_EQ(gone.Reason, rrNotThere);
}

// Links are followed for the size, and a missing target gives -1, as a missing file does.
TEST(FileSizeOf, ReadsTheSizeWithoutOpening) {
  TTempFolder folder;
  EXPECT_EQ(FileSizeOf(folder.MakeFile("f", 4097)), 4097);
  EXPECT_EQ(FileSizeOf(folder.MakeLink("l", folder.At("f"))), 4097);
  EXPECT_EQ(FileSizeOf(folder.At("gone")), -1);
  EXPECT_EQ(FileSizeOf(folder.MakeLink("dangling", folder.At("gone"))), -1);
}

}  // namespace
