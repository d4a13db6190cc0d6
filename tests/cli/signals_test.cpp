// The real program under a file-size limit, a memory limit, a limit that keeps
// it from starting threads, and with nobody reading its output: each is a
// failure it reports with its exit code, or a run that goes on with less,
// never a death by a signal.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "list_fixture.h"
#include "temp_folder.h"

namespace {

struct TEnded {
  int Status;  // as waitpid gives it
  std::string Err;
};

// Runs veltrane-cli with `args`, set up in the child by `limit` before it starts.
TEnded RunProgram(const std::vector<std::string>& args, const std::function<void()>& limit) {
  int errPipe[2];
  if (::pipe(errPipe) != 0) return {-1, "no pipe"};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(errPipe[1], 2);
    ::close(errPipe[0]);
    limit();
    std::vector<char*> argv{const_cast<char*>(VELTRANE_CLI)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(VELTRANE_CLI, argv.data());
    ::_exit(127);
  }
  ::close(errPipe[1]);
  std::string err;
  char buffer[4096];
  for (ssize_t got; (got = ::read(errPipe[0], buffer, sizeof buffer)) > 0;) err.append(buffer, got);
  ::close(errPipe[0]);
  int status = -1;
  ::waitpid(child, &status, 0);
  return {status, err};
}

std::string Ending(int status) {
  if (WIFSIGNALED(status)) return "killed by signal " + std::to_string(WTERMSIG(status));
  return "exit " + std::to_string(WEXITSTATUS(status));
}

TEST(Signals, AFileSizeLimitFailsTheSaveWithItsReason) {
  TTempFolder disk;
  std::string folder = disk.MakeFolder("r");
  disk.MakeFile("r/a.txt", 10);
  TEnded ended = RunProgram({"create", "--quiet", "-a", "MD5", folder}, [] {
    // The list is larger than this, the file to digest is not.
    rlimit limit{100, 100};
    ::setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(Ending(ended.Status), "exit 1");
  EXPECT_EQ(ended.Err, "Warning: '" + folder + "/r.foh' create error. Can't save file. (File too large)\n");
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"a.txt"}) << "no part of the list stays behind";
}

TEST(Signals, AReaderThatWentAwayIsAFailedWrite) {
  TTempFolder disk;
  std::vector<std::string> args{"digest", "-a", "MD5"};
  // More than a pipe holds, so the writes meet the closed end.
  for (int i = 0; i < 2000; ++i) args.push_back(disk.MakeFile("f" + std::to_string(i), 1));
  TEnded ended = RunProgram(args, [] {
    int out[2];
    if (::pipe(out) != 0) ::_exit(126);
    ::dup2(out[1], 1);
    ::close(out[0]);
    ::close(out[1]);
  });
  EXPECT_EQ(Ending(ended.Status), "exit 1");
  EXPECT_EQ(ended.Err, "veltrane-cli: standard output could not be written whole\n");
}

// Lists of this many lines take some 35 to 55 MB to load and some 90 MB to update;
// the program starts in less than 20 MB.
constexpr int LongListLines = 200000;

std::string LongChecksumList() {
  std::string text;
  for (int i = 0; i < LongListLines; ++i) text += "d41d8cd98f00b204e9800998ecf8427e  gone" + std::to_string(i) + "\n";
  return text;
}

std::string LongFohList() {
  std::string body = "000 \\long\r\n";
  for (int i = 0; i < LongListLines; ++i) {
    body += "1010000000000000000D41D8CD98F00B204E9800998ECF8427E \\gone" + std::to_string(i) + "\r\n";
  }
  return FohList({.Files = std::to_string(LongListLines)}, body);
}

struct TMemoryCase {
  const char* Name;
  std::vector<std::string> Args;  // the list's path follows
  const char* ListName;
  std::string (*List)();
  rlim_t AddressSpace;
  const char* Ending;
  const char* Told;  // "$" stands for the list's path
};

const TMemoryCase MemoryCases[] = {
    {"CheckLoadingAChecksumList",
     {"check"},
     "MD5SUMS",
     LongChecksumList,
     40 << 20,
     "exit 2",
     "not enough memory to load the list '$'"},
    {"UpdateLoadingAFohList",
     {"update", "--drop-missing"},
     "long.foh",
     LongFohList,
     30 << 20,
     "exit 2",
     "not enough memory to load the list '$'"},
    {"UpdateWritingAFohList",
     {"update", "--drop-missing"},
     "long.foh",
     LongFohList,
     70 << 20,
     "exit 1",
     "not enough memory to update the list '$'; it is left as it is"},
};

class MemoryLimit : public testing::TestWithParam<TMemoryCase> {};

TEST_P(MemoryLimit, IsToldWithWhatWasBeingDoneAndLeavesTheListAsItIs) {
  const TMemoryCase& c = GetParam();
  TTempFolder disk;
  std::string folder = disk.MakeFolder("long");
  std::string list = folder + "/" + c.ListName;
  WriteWholeFile(list, c.List());
  std::string before = ReadWholeFile(list);
  std::vector<std::string> args = c.Args;
  args.push_back(list);
  TEnded ended = RunProgram(args, [&c] {
    rlimit limit{c.AddressSpace, c.AddressSpace};
    ::setrlimit(RLIMIT_AS, &limit);
  });
  std::string told = c.Told;
  told.replace(told.find('$'), 1, list);
  EXPECT_EQ(Ending(ended.Status), c.Ending);
  EXPECT_EQ(ended.Err, "veltrane-cli: " + told + "\n");
  EXPECT_EQ(ReadWholeFile(list), before);
  std::vector<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{c.ListName}) << "no backup, no temporary file";
}

INSTANTIATE_TEST_SUITE_P(Lists, MemoryLimit, testing::ValuesIn(MemoryCases),
                         [](const testing::TestParamInfo<TMemoryCase>& info) { return info.param.Name; });

// Each thread's stack is as large as the stack limit, here more than the
// address space holds: no reader can be started, and the run reads on its own.
TEST(Signals, ReadersThatCannotBeStartedLeaveTheRunToItsOwnThread) {
  TTempFolder disk;
  std::string folder = disk.MakeFolder("r");
  for (int i = 0; i < 8; ++i) disk.MakeFile("r/f" + std::to_string(i), 1000);
  TEnded ended = RunProgram({"create", "--quiet", "--verbose", "--jobs", "4", "-a", "MD5", folder}, [] {
    rlimit stack{rlim_t{1} << 30, rlim_t{1} << 30};
    ::setrlimit(RLIMIT_STACK, &stack);
    rlimit space{rlim_t{512} << 20, rlim_t{512} << 20};
    ::setrlimit(RLIMIT_AS, &space);
  });
  EXPECT_EQ(Ending(ended.Status), "exit 0");
  std::string told =
      "veltrane-cli: no reader thread could be started (Resource temporarily unavailable); the files "
      "are read on the run's own thread\n";
  EXPECT_EQ(ended.Err.substr(ended.Err.find('\n') + 1), told) << "after the line naming the device, once";
  std::string checked = RunProgram({"check", "--quiet", folder + "/r.foh"}, [] {}).Err;
  EXPECT_EQ(checked, "");
}

}  // namespace
