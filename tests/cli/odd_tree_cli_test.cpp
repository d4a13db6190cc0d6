// veltrane-cli create and check on odd trees: what a user's disk may hold that
// a tidy test tree does not. Each case builds its tree below the folder "r",
// runs the real commands (as an unprivileged user where permissions matter),
// changes the disk between them where the case says so, and states exit code,
// output and what stays on disk.

#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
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
  // The unprivileged user must be able to write the list, unless the case says otherwise.
  if (c.Unprivileged) ::chmod(folder.c_str(), 0777);
  c.Build(Disk);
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
const char* const NotesLeftAlone =
    "1\n0 lists written, 0 files hashed, 0 missing, 0 unreadable\n--\n"
    "Warning: '@/r.foh' is left as it is: it is not a hash list. No list was saved.\n";

// The warning of a scan that left `path` out for its name alone.
std::string LeftOutForItsName(const std::string& path) {
  return "Warning: These entries are left out of '@/r.foh': their names are kept for the list, its backup and the "
         "temporary files of its saves, but they hold no list of this program.\\n" +
         path + "\n";
}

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
                   "1\n@/r.foh\nUNREADABLE @/locked/\n1 list written, 1 file hashed, 0 missing, 1 unreadable\n--\n"},
                  {{}, Check, "1\nUNREADABLE @/locked/\n1 good, 0 bad, 0 missing, 1 unreadable, 0 unchecked\n--\n"}}},
        TOddCase{"FolderListedButNotEntered",
                 [](const TTempFolder& d) {
                   Put(d, "r/closed/a.txt", "a");
                   Chmod(d, "r/closed", 0444);
                 },
                 true,
                 {{{},
                   Create,
                   "1\n@/r.foh\nUNREADABLE @/closed/a.txt\n1 list written, 0 files hashed, 0 missing, 1 "
                   "unreadable\n--\n"}}},
        // A list that cannot be written says why, on the command line, in the window's words.
        TOddCase{"ReadOnlyFolder",
                 [](const TTempFolder& d) {
                   Put(d, "r/a.txt", "a");
                   Chmod(d, "r", 0555);
                 },
                 true,
                 {{{},
                   Create,
                   "1\n0 lists written, 0 files hashed, 0 missing, 0 unreadable\n--\n"
                   "Warning: '@/r.foh' create error. Can't save file. (Permission denied)\n"}}},
        // A list that cannot be read says so.
        TOddCase{"UnreadableList",
                 [](const TTempFolder& d) {
                   Put(d, "r/r.foh", "whatever");
                   Chmod(d, "r/r.foh", 0);
                 },
                 true,
                 {{{}, Check, "2\n--\nveltrane-cli check: cannot read '@/r.foh': Permission denied\n"}}},
        // A name cannot forge a line of output or erase the lines above it.
        TOddCase{
            "NamesCannotForgeOutput",
            [](const TTempFolder& d) {
              d.MakeFifo("r/\x1b[1A\\fake");
              Put(d, "r/x\nMISSING y", "x");
            },
            false,
            {{{},
              Create,
              "1\n@/r.foh\nUNREADABLE @/\\x1B[1A\\\\fake\n1 list written, 0 files hashed, 0 missing, 1 unreadable\n"
              "--\nWarning: These entries are left out of '@/r.foh': their names hold a line break, which a hash "
              "list cannot store.\\n@/x?MISSING y\n"}}},
        // A file that merely has the name of a save's temporary file is left out,
        // and named, and it stays; a check without --new does not walk the folder.
        TOddCase{"TemporaryFilesAreNoEntries",
                 [](const TTempFolder& d) {
                   Put(d, "r/.veltrane-0123456789ABCDEF.tmp", "my notes, no list");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{},
                   Create,
                   "1\n@/r.foh\n1 list written, 1 file hashed, 0 missing, 0 unreadable\n--\n" +
                       LeftOutForItsName("@/.veltrane-0123456789ABCDEF.tmp")},
                  {[](const TTempFolder& d) { Put(d, "r/.veltrane-FEDCBA9876543210.tmp", "================"); }, Check,
                   "0\n1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n--\n"}}},
        // A folder that is gone is named, also when it held nothing.
        TOddCase{"VanishedEmptyFolder",
                 [](const TTempFolder& d) {
                   d.MakeFolder("r/empty");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{}, Create, "0\n@/r.foh\n1 list written, 1 file hashed, 0 missing, 0 unreadable\n--\n"},
                  {[](const TTempFolder& d) { ::rmdir(d.At("r/empty").c_str()); }, Check,
                   "1\nMISSING @/empty/\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n--\n"}}},
        // A check never leaves the list's tree through a link in a folder's place.
        TOddCase{"FolderReplacedByALink",
                 [](const TTempFolder& d) { Put(d, "r/sub/a.txt", "a"); },
                 false,
                 {{{}, Create, "0\n@/r.foh\n1 list written, 1 file hashed, 0 missing, 0 unreadable\n--\n"},
                  {[](const TTempFolder& d) {
                     std::filesystem::rename(d.At("r/sub"), d.At("elsewhere"));
                     d.MakeLink("r/sub", d.At("elsewhere"));
                   },
                   Check, "1\nMISSING @/sub/a.txt\n0 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n--\n"}}},
        // Only lists of ours are replaced or moved aside, at this run and the next.
        TOddCase{"UserNotesAtTheListsName",
                 [](const TTempFolder& d) {
                   Put(d, "r/r.foh", "my notes");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{}, Create, NotesLeftAlone}, {{}, Create, NotesLeftAlone}},
                 {{"r.foh", "my notes"}}},
        // The list's own names never become entries, whatever they hold, so the
        // list passes its own check however they change.
        TOddCase{"ListNamesAreNoEntries",
                 [](const TTempFolder& d) {
                   Put(d, "r/r.old.foh", "my notes");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{},
                   Create,
                   "1\n@/r.foh\n1 list written, 1 file hashed, 0 missing, 0 unreadable\n--\n" +
                       LeftOutForItsName("@/r.old.foh")},
                  {[](const TTempFolder& d) { Put(d, "r/r.old.foh", "my notes, longer now"); }, Check,
                   "0\n1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n--\n"}},
                 {{"r.old.foh", "my notes, longer now"}}},
        // A backup name that is a folder is left out with everything in it, and named.
        TOddCase{"FolderAtTheBackupsName",
                 [](const TTempFolder& d) {
                   Put(d, "r/r.old.foh/inside.txt", "i");
                   Put(d, "r/a.txt", "a");
                 },
                 false,
                 {{{},
                   Create,
                   "1\n@/r.foh\n1 list written, 1 file hashed, 0 missing, 0 unreadable\n--\n" +
                       LeftOutForItsName("@/r.old.foh")}},
                 {{"r.old.foh/inside.txt", "i"}}}),
    [](const testing::TestParamInfo<TOddCase>& info) { return std::string(info.param.Title); });

}  // namespace

namespace {

// Kernel files that state one size and give another number of bytes: those of
// /proc state none, those of /sys a page. Neither gets a digest, least of all
// the empty file's, and the line says why.
class KernelFileCli : public testing::TestWithParam<const char*> {};

TEST_P(KernelFileCli, IsUnreadableForItsWrongSize) {
  const std::string kernelFile = GetParam();
  std::string content;
  std::ifstream(kernelFile) >> content;
  struct stat attributes;
  if (::stat(kernelFile.c_str(), &attributes) != 0 || content.empty() ||
      attributes.st_size == static_cast<off_t>(content.size())) {
    GTEST_SKIP() << "no kernel file here that states another size than it gives";
  }
  TTempFolder disk;
  std::string folder = disk.MakeFolder("r");
  disk.MakeLink("r/kernel", kernelFile);
  EXPECT_EQ(RunCommand({"create", "-a", "MD5", folder}),
            "1\n" + folder + "/r.foh\nUNREADABLE " + folder +
                "/kernel (its size is not the length that reading it gives)\n1 list written, 0 files hashed, 0 "
                "missing, 1 unreadable\n--\n");
}

INSTANTIATE_TEST_SUITE_P(ProcAndSys, KernelFileCli, testing::Values("/proc/version", "/sys/class/net/lo/mtu"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param).starts_with("/proc") ? "Proc" : "Sys";
                         });

}  // namespace

namespace {

// No entry is left out for the length of its path, at create or at check.
TEST(DeepTreeCli, EveryFileIsListedAndCheckedHoweverLongItsPath) {
  TTempFolder disk;
  std::string folder = disk.MakeDeepTree("r", 25, 240);
  EXPECT_EQ(RunCommand({"create", "-a", "MD5", folder}),
            "0\n" + folder + "/r.foh\n1 list written, 25 files hashed, 0 missing, 0 unreadable\n--\n");
  EXPECT_EQ(RunCommand({"check", folder + "/r.foh"}), "0\n25 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n--\n");
}

}  // namespace
