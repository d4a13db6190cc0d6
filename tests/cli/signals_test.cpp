// The real program under a file-size limit and with nobody reading its output:
// each is a failure it reports with its exit code, never a death by a signal.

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

}  // namespace
