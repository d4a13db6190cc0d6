// A bad file told apart by its modification time against the time its list
// was made: modified since, or changed with its time kept (possible corruption
// or tampering), on check's lines, in its summary and in its report.

#include <gtest/gtest.h>

#include <string>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

struct TChangeCase {
  const char* Name;
  const char* List;   // "foh", or a shell command run in the folder that writes the list
  const char* Touch;  // the date `touch -d` gives the changed file
  const char* Line;   // check's line for it, after the path
  const char* Summary;
};

std::ostream& operator<<(std::ostream& out, const TChangeCase& c) { return out << c.Name; }

constexpr const char* Modified = " (modified since the list was made)";
constexpr const char* TimeKept =
    " (content changed but its modification time did not: possible corruption or tampering)";

class BadChange : public CliTest, public testing::WithParamInterface<TChangeCase> {};

// The files are dated long before the list; notes.txt then changes, and gets
// the date the case gives it.
TEST_P(BadChange, IsToldOnItsLineInTheSummaryAndInTheReport) {
  const TChangeCase& c = GetParam();
  std::string folder = Photos();
  Shell(folder, "touch -d '2001-02-03 10:00' 2013/a.txt notes.txt");
  std::string list = folder + "/photos.foh";
  if (std::string(c.List) == "foh") {
    ASSERT_EQ(Cli({"create", "-a", "SHA-256", "--quiet", folder}).Code, 0);
  } else {
    list = PutList("photos/SHA256SUMS", Shell(folder, c.List));
  }
  WriteWholeFile(folder + "/notes.txt", "b");
  Shell(folder, std::string("touch -d '") + c.Touch + "' notes.txt");

  std::string report = Disk.At("report.csv");
  TRun checked = Cli({"check", "--report", report, list});
  EXPECT_EQ(checked.Code, 1) << checked.Err;
  EXPECT_EQ(checked.Out, "BAD " + folder + "/notes.txt" + c.Line + "\n" + c.Summary + "\n");
  std::string change = std::string(c.Line).substr(2, std::string(c.Line).size() - 3);
  EXPECT_NE(ReadWholeFile(report).find(",its digest differs," + change + "\r\n"), std::string::npos)
      << ReadWholeFile(report);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BadChange,
    testing::Values(
        TChangeCase{"FohModifiedSince", "foh", "2099-01-01 12:00", Modified,
                    "1 good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked"},
        TChangeCase{"FohTimeKept", "foh", "2001-02-03 10:00", TimeKept,
                    "1 good, 1 bad (0 modified, 1 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked"},
        // A checksum list carries no date: its file's own time counts.
        TChangeCase{"ChecksumListModifiedSince", "sha256sum 2013/a.txt notes.txt", "2099-01-01 12:00", Modified,
                    "1 good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked"},
        TChangeCase{"ChecksumListTimeKept", "sha256sum 2013/a.txt notes.txt", "2001-02-03 10:00", TimeKept,
                    "1 good, 1 bad (0 modified, 1 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked"}),
    [](const testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.Name); });

}  // namespace
