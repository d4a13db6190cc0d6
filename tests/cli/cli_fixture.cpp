/*
 * Provides the CliTest helpers the CLI tests share. Cli runs RunCli in-process on string streams,
 * so each command's exit code, output and errors come back without starting a process. Photos,
 * PutList and ChangeFile build files under Disk, and Shell runs /bin/sh commands there, returning
 * their standard output.
 */
#include "cli_fixture.h"

#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <sstream>

#include "cli.h"
#include "list_fixture.h"

// The input stream is empty, so a command that reads standard input sees its end at once;
// `terminal` only decides whether standard error counts as a terminal.
TRun CliTest::Cli(const std::vector<std::string>& args, bool terminal) {
  std::istringstream in;
  std::ostringstream out, err;
  TCliStreams io{in, out, err, terminal};
  int code = RunCli(args, io);
  return {code, out.str(), err.str()};
}

std::string CliTest::Photos() {
  std::string folder = Disk.MakeFolder("photos");
  WriteWholeFile(Disk.MakeFile("photos/2013/a.txt"), "abc");
  WriteWholeFile(Disk.MakeFile("photos/notes.txt"), "a");
  return folder;
}

void CliTest::ChangeFile(const std::string& path, std::string_view bytes) {
  WriteWholeFile(path, bytes);
  // Setting the time an hour past now keeps the file newer than any list made earlier in the test,
  // even where the file system's clock is coarse.
  std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() + std::chrono::hours(1));
}

std::string CliTest::PutList(const std::string& relative, std::string_view bytes) {
  std::string path = Disk.MakeFile(relative);
  WriteWholeFile(path, bytes);
  return path;
}

std::string CliTest::Shell(const std::string& folder, const std::string& command, int* status) {
  // The folder is single-quoted and joined with &&, so the command never runs in the wrong folder
  // if cd fails.
  std::string line = "cd '" + folder + "' && " + command;
  FILE* pipe = ::popen(line.c_str(), "r");
  if (!pipe) {
    ADD_FAILURE() << "cannot run " << line;
    return {};
  }
  std::string output;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  int result = ::pclose(pipe);
  // A process ended by a signal yields -1. Without a status pointer, any non-zero code fails the
  // test non-fatally, and the output is still returned.
  int code = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  if (status) {
    *status = code;
  } else {
    EXPECT_EQ(code, 0) << line << "\n" << output;
  }
  return output;
}
