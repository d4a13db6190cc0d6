// veltrane-cli: the program's digests, lists and checks without a window.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);  // standard input is read in 512 KiB chunks
  std::vector<std::string> args(argv + 1, argv + argc);
  TCliStreams io{std::cin, std::cout, std::cerr, ::isatty(2) == 1};
  return RunCli(args, io);
}
