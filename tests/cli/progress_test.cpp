// The progress line of create and check: its fit to the terminal and, through
// a pseudo-terminal, that the real program draws it on a terminal and nowhere
// else unless told.

#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include "cli_fixture.h"
#include "list_fixture.h"
#include "progress_line.h"

namespace {

TEST(ProgressLine, FitsTheTerminalByShorteningTheNameFromItsFront) {
  EXPECT_EQ(FittedLine("1 of 2 files", "/a/b.txt", 80), "1 of 2 files: /a/b.txt");
  std::string line = FittedLine("1 of 2 files", "/very/long/folder/name/photo.jpg", 30);
  // The expectation counts bytes and leaves the last column free: at width 30, 30 - 1 - 14 for "1
  // of 2 files: " - 3 for "..." leaves 12 bytes, "me/photo.jpg".
  EXPECT_EQ(line, "1 of 2 files: ...me/photo.jpg");
  EXPECT_LT(line.size(), 30u);
  // The same count at width 26 leaves 8 bytes, which would begin inside the first two-byte
  // character, so the tail starts at the next whole one and keeps 7.
  EXPECT_EQ(FittedLine("1 of 2 files", "/x/\xC3\xA9t\xC3\xA9.txt", 26), "1 of 2 files: ...t\xC3\xA9.txt")
      << "no character is cut in two";
  // A status wider than the terminal is cut to 19 bytes, one under the width, and no name is
  // shown.
  EXPECT_EQ(FittedLine("1 of 2 files, 5.0 MB of 10.0 MB", "/a/b", 20), "1 of 2 files, 5.0 M");
}

// veltrane-cli itself, run with standard error on a pseudo-terminal or on a pipe.
class RealTerminal : public CliTest {
 protected:
  void SetUp() override {
    // 3 << 20 is 3145728 bytes; with the five of small.txt the total 3145733 shows below as "3.1
    // MB".
    WriteWholeFile(Disk.MakeFile("tree/big.bin"), std::string(3 << 20, 'x'));
    WriteWholeFile(Disk.MakeFile("tree/small.txt"), "small");
  }

  // What the program wrote to its terminal, standard output and error together.
  std::string OnTerminal(const std::vector<std::string>& args) {
    int master = -1;
    winsize size{.ws_row = 24, .ws_col = 100};
    // In the child the pseudo-terminal becomes standard input, output and error.
    pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
    if (child == 0) Exec(args);
    EXPECT_GT(child, 0);
    std::string seen;
    char buffer[4096];
    // Reads until read returns 0 or fails, which is how the child's end shows on the master side.
    for (ssize_t got; (got = ::read(master, buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
    ::close(master);
    EXPECT_EQ(Exited(child), 0) << seen;
    return seen;
  }

  // Standard error alone, through a pipe.
  std::string OnPipe(const std::vector<std::string>& args) {
    int fds[2];
    EXPECT_EQ(::pipe(fds), 0);
    pid_t child = ::fork();
    // Only standard error goes to the pipe; standard output stays the test process's own.
    if (child == 0) {
      ::dup2(fds[1], STDERR_FILENO);
      ::close(fds[0]);
      Exec(args);
    }
    ::close(fds[1]);
    // The parent closed its write end above, so read reaches end of file once the child exits.
    std::string seen;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;) seen.append(buffer, got);
    ::close(fds[0]);
    EXPECT_EQ(Exited(child), 0) << seen;
    return seen;
  }

 private:
  // Runs only in a child; if execv fails the child ends through _exit with 127 and never returns
  // into the test's code.
  [[noreturn]] static void Exec(const std::vector<std::string>& args) {
    std::vector<char*> argv{const_cast<char*>(VELTRANE_CLI)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    ::execv(VELTRANE_CLI, argv.data());
    ::_exit(127);
  }

  static int Exited(pid_t child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child killed by a signal gives -1, which never matches an expected 0.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(RealTerminal, CreateAndCheckDrawTheByteLineOnATerminal) {
  std::string tree = Disk.At("tree");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"create", "-a", "MD5", tree}, {"check", tree + "/tree.foh"}}) {
    std::string seen = OnTerminal(args);
    EXPECT_NE(seen.find(" of 2 files, "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" of 3.1 MB, "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" MB/s, "), std::string::npos) << seen;
    EXPECT_NE(seen.find(" left: " + tree), std::string::npos) << seen;
    EXPECT_NE(seen.find("\r\x1b[K"), std::string::npos) << "the line is redrawn in place and cleared";
    std::vector<std::string> quiet = args;
    // --quiet goes right after the command name and must remove the byte line.
    quiet.insert(quiet.begin() + 1, "--quiet");
    EXPECT_EQ(OnTerminal(quiet).find(" MB/s, "), std::string::npos);
  }
}

TEST_F(RealTerminal, NothingOfItGoesToAPipeUnlessAskedFor) {
  std::string tree = Disk.At("tree");
  EXPECT_EQ(OnPipe({"create", "-a", "MD5", tree}), "");
  EXPECT_EQ(OnPipe({"check", tree + "/tree.foh"}), "");
  // --progress forces the line onto the pipe.
  std::string forced = OnPipe({"check", "--progress", tree + "/tree.foh"});
  EXPECT_NE(forced.find(" of 3.1 MB, "), std::string::npos) << forced;
}

}  // namespace
