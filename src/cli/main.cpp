// veltrane-cli: the program's digests, lists and checks without a window.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  // A reader that went away and a file-size limit are failed writes that the
  // commands report, never deaths outside the exit codes.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  std::ios::sync_with_stdio(false);  // standard input is read in 512 KiB chunks
  std::vector<std::string> args(argv + 1, argv + argc);
  TCliStreams io{std::cin, std::cout, std::cerr, ::isatty(2) == 1};
  int code = RunCli(args, io);
  if (!std::cout.flush()) {
    std::cerr << "veltrane-cli: standard output could not be written whole\n";
    code = std::max(code, ExitProblem);
  }
  return code;
}
