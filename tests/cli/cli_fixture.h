#pragma once
// Runs veltrane-cli's commands in memory on a scratch folder.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "temp_folder.h"

struct TRun {
  int Code;
  std::string Out;
  std::string Err;
};

class CliTest : public testing::Test {
 protected:
  // `terminal`: standard error counts as a terminal.
  TRun Cli(const std::vector<std::string>& args, bool terminal = false);

  // A folder "photos" with a subfolder: photos/2013/a.txt and photos/notes.txt.
  std::string Photos();
  std::string PutList(const std::string& relative, std::string_view bytes);
  // Writes `bytes` over the file at `path` and dates it an hour ahead, so that
  // it is modified since any list made before, however coarse the clock.
  void ChangeFile(const std::string& path, std::string_view bytes);
  // Runs `command` with /bin/sh in `folder`; its standard output, and its status in `status`.
  std::string Shell(const std::string& folder, const std::string& command, int* status = nullptr);

  TTempFolder Disk;
};
