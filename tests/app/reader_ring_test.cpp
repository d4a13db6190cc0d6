// The readers' ring: however soon the owner pops a job and queues the next one
// into the slot it freed, readers take the jobs in the order they were queued,
// and each outcome comes back for its own job.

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
  auto refill = [&] {
    for (; queued < Files && readers.Room() > 0; ++queued) {
      readers.Push({{nullptr, AT_FDCWD, disk.At(names[queued]), 0}, true, -1, 0, -1});
    }
    readers.WakeReaders();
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

}  // namespace
