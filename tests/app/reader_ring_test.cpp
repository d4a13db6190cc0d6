// The readers' ring: however soon the owner pops a job and queues the next one
// into the slot it freed, readers take the jobs in the order they were queued,
// each outcome comes back for its own job, and an owner asleep on a job is
// woken once it is done.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "app/run/run_readers.h"
#include "list_fixture.h"
#include "temp_folder.h"

namespace {

// The names of the files opened in one folder, in the order they were opened.
class TOpenWatch final {
 public:
  explicit TOpenWatch(const std::string& folder) : FFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(FFd, 0);
    EXPECT_GE(::inotify_add_watch(FFd, folder.c_str(), IN_OPEN), 0) << folder;
  }
  ~TOpenWatch() { ::close(FFd); }
  TOpenWatch(const TOpenWatch&) = delete;
  TOpenWatch& operator=(const TOpenWatch&) = delete;

  // Each name once, at its first open; the folder's own opens have no name.
  std::vector<std::string> Opened() {
    alignas(inotify_event) char events[64 * 1024];
    std::vector<std::string> names;
    for (ssize_t got; (got = ::read(FFd, events, sizeof events)) > 0;) {
      for (char* at = events; at < events + got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        std::string name = event->len > 0 ? std::string(event->name) : std::string();
        if (!name.empty() && std::ranges::find(names, name) == names.end()) names.push_back(name);
        at += sizeof(inotify_event) + event->len;
      }
    }
    return names;
  }

 private:
  int FFd;
};

// Small files, so that one reader takes a batch of them at once, and more of
// them than the ring has slots, so that every slot is filled again.
TEST(ReaderRing, RefilledAfterEveryPopOpensTheFilesInTheOrderQueued) {
  constexpr std::size_t Slots = 64;
  constexpr std::size_t Files = 3 * Slots;
  TTempFolder disk;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < Files; ++i) {
    names.push_back("f" + std::to_string(i));
    std::ofstream(disk.At(names.back())) << names.back();
  }
  TOpenWatch watch(disk.Path());
  TRunReaders readers(1, daMD5, 4096, Slots);
  std::size_t queued = 0;
  std::vector<TReadJob> jobs;
  auto refill = [&] {
    for (; queued < Files && readers.Room() > jobs.size(); ++queued) {
      jobs.push_back({{nullptr, AT_FDCWD, disk.At(names[queued]), 0}, true, -1, 0, -1});
    }
    readers.Push(jobs);
  };
  refill();
  for (std::size_t taken = 0; taken < Files; ++taken) {
    TReadOutcome* outcome = nullptr;
    while (!(outcome = readers.Front(std::chrono::milliseconds(100)))) {
    }
    EXPECT_EQ(outcome->Digest.Text, Md5Text(names[taken])) << "the outcome of job " << taken;
    readers.Pop();
    refill();
  }
  EXPECT_EQ(watch.Opened(), names);
}

// The shapes in which a reader holds back the owner's wake-up until the
// files after the awaited one are done, or not.
struct TWakeCase {
  const char* Title;
  std::vector<std::size_t> Sizes;  // taken in turn until there are enough files
  int Readers;
};

std::ostream& operator<<(std::ostream& out, const TWakeCase& c) { return out << c.Title; }

class OwnerWake : public testing::TestWithParam<TWakeCase> {};

// The owner sleeps on every job without a limit, so a wake-up held back and
// never given shows as a hang rather than as a slow run.
TEST_P(OwnerWake, ComesForEveryJobItSleepsOn) {
  constexpr std::size_t Files = 80;
  TTempFolder disk;
  std::vector<std::string> paths, digests;
  std::vector<TReadJob> jobs;
  for (std::size_t i = 0; i < Files; ++i) {
    std::string bytes(GetParam().Sizes[i % GetParam().Sizes.size()], static_cast<char>('a' + i % 26));
    paths.push_back(disk.At("f" + std::to_string(i)));
    std::ofstream(paths.back()) << bytes;
    digests.push_back(Md5Text(bytes));
    jobs.push_back({{nullptr, AT_FDCWD, paths.back(), 0}, true, -1, static_cast<std::int64_t>(bytes.size()), -1});
  }
  TRunReaders readers(GetParam().Readers, daMD5, 4096, Files);
  readers.Push(jobs);
  for (std::size_t taken = 0; taken < Files; ++taken) {
    TReadOutcome* outcome = readers.Front(std::chrono::hours(1));
    ASSERT_NE(outcome, nullptr) << taken;
    EXPECT_EQ(outcome->Digest.Text, digests[taken]) << taken;
    readers.Pop();
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, OwnerWake,
                         testing::Values(TWakeCase{"SmallFiles", {10, 0, 3000}, 2},
                                         TWakeCase{"SmallFilesOneReader", {10, 0, 3000}, 1},
                                         TWakeCase{"LargerFileAfterSmallOnes", {10, 10, 10, 200 * 1024}, 2},
                                         TWakeCase{"OnlyLargerFiles", {70 * 1024, 300 * 1024}, 3}),
                         [](const testing::TestParamInfo<TWakeCase>& info) { return std::string(info.param.Title); });

}  // namespace
