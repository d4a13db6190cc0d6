// veltrane-cli create and check on odd trees: what a user's disk may hold that
// a tidy test tree does not. Each case builds its tree below the folder "r",
// runs the real commands (as an unprivileged user where permissions matter),
// changes the disk between them where the case says so, and states exit code,
// output and what stays on disk.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <sstream>

#include "cli.h"
#include "list_fixture.h"
#include "temp_folder.h"
#include "unprivileged.h"

namespace {

struct TStep {
  std::function<void(const TTempFolder&)> Before;  // a change to the disk; may be empty
  std::vector<std::string> Args;                   // "@" stands for the folder "r"
  std::string Expected;                            // exit code, output, "--", errors; "@" as above
};

struct TOddCase {
  const char* Title;
  std::function<void(const TTempFolder&)> Build;
  bool Unprivileged;
  std::vector<TStep> Steps;
  std::vector<std::pair<std::string, std::string>> Kept;  // files below "r" and what they still hold
};

std::string Replaced(std::string text, const std::string& folder) {
  for (std::size_t at = 0; (at = text.find('@', at)) != std::string::npos; at += folder.size()) {
    text.replace(at, 1, folder);
  }
  return text;
}

std::string RunCommand(const std::vector<std::string>& args) {
  std::istringstream in;
  std::ostringstream out, err;
  TCliStreams io{in, out, err, false};
  int code = RunCli(args, io);
  return std::to_string(code) + "\n" + out.str() + "--\n" + err.str();
}

void PrintTo(const TOddCase& c, std::ostream* out) { *out << c.Title; }

class OddTreeCli : public testing::TestWithParam<TOddCase> {
 protected:
  TTempFolder Disk;
};

TEST_P(OddTreeCli, ReportsWhatItCouldNotDoAndLosesNothing) {
  const TOddCase& c = GetParam();
  std::string folder = Disk.MakeFolder("r");
  c.Build(Disk);
  // The unprivileged user must be able to write the list.
  if (c.Unprivileged) ::chmod(folder.c_str(), 0777);
  for (const TStep& step : c.Steps) {
    if (step.Before) step.Before(Disk);
    std::vector<std::string> args;
    for (const std::string& arg : step.Args) args.push_back(Replaced(arg, folder));
    std::string result;
    if (c.Unprivileged) {
      std::optional<std::string> ran = RunUnprivileged(Disk.Path(), [&] { return RunCommand(args); });
      if (!ran) GTEST_SKIP() << NoUnprivilegedUser;
      result = *ran;
    } else {
      result = RunCommand(args);
    }
    EXPECT_EQ(result, Replaced(step.Expected, folder)) << step.Args[0];
  }
  for (const auto& [relative, content] : c.Kept) EXPECT_EQ(ReadWholeFile(folder + "/" + relative), content);
}

void Put(const TTempFolder& disk, const std::string& relative, const std::string& text) {
  WriteWholeFile(disk.MakeFile(relative), text);
}

void Chmod(const TTempFolder& disk, const char* relative, mode_t mode) { ::chmod(disk.At(relative).c_str(), mode); }

const std::vector<std::string> Create = {"create", "-a", "MD5", "@"};
const std::vector<std::string> Check = {"check", "@/r.foh"};

INSTANTIATE_TEST_SUITE_P(
    Trees, OddTreeCli,
    testing::Values(
        // A folder that cannot be listed is no folder with nothing in it, now or at a later check.
        TOddCase{"UnlistableFolder",
                 [](const TTempFolder& d) {
                   Put(d, "r/locked/x.txt", "x");
                   Put(d, "r/y.txt", "y");
                   Chmod(d, "r/locked", 0);
                 },
                 true,
                 {{{},
                   Create,
                   "1\n@/r.foh\nUNREADABLE @/locked/\n1 lists written, 1 files hashed, 0 missing, 1 unreadable\n--\n"},
                  {{}, Check, "1\nUNREADABLE @/locked/\n1 good, 0 bad, 0 missing, 1 unreadable, 0 unchecked\n--\n"}}},
        TOddCase{"FolderListedButNotEntered",
                 [](const TTempFolder& d) {
                   Put(d, "r/closed/a.txt", "a");
                   Chmod(d, "r/closed", 0444);
                 },
                 true,
                 {{{},
                   Create,
                   "1\n@/r.foh\nUNREADABLE @/closed/a.txt\n1 lists written, 0 files hashed, 0 missing, 1 "
                   "unreadable\n--\n"}}},
        // A folder that is gone is named, also when it held nothing.
        TOddCase{"VanishedEmptyFolder",
                 [](const TTempFolder& d) {
                   d.MakeFolder("r/empty");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{}, Create, "0\n@/r.foh\n1 lists written, 1 files hashed, 0 missing, 0 unreadable\n--\n"},
                  {[](const TTempFolder& d) { ::rmdir(d.At("r/empty").c_str()); }, Check,
                   "1\nMISSING @/empty/\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n--\n"}}}),
    [](const testing::TestParamInfo<TOddCase>& info) { return std::string(info.param.Title); });

}  // namespace
