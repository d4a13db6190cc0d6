// veltrane-cli check --report: a report every entry of the checked list is in,
// read back by Python's own CSV and JSON readers, that replaces nothing but an
// earlier report.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

using Report = CliTest;

constexpr const char* AbcMd5 = "900150983CD24FB0D6963F7D28E17F72";
constexpr const char* AMd5 = "0CC175B9C0F1B6A831C399E269772661";
constexpr const char* BMd5 = "92EB5FFEE6AE2FEC3AD71C777531578F";
// What the reports show as the stored digest of a file that could not be read when the list was
// made.
constexpr const char* Unreadable = "-----------unreadable-----------";

// A checked list with a good file, a bad one, a missing one, an unreadable one
// and a name that needs quoting in CSV and escaping in both formats: a comma, a
// quote, a tab and a byte that is no UTF-8.
class CheckedPhotos : public CliTest {
 protected:
  void SetUp() override {
    Folder = Photos();
    // The name holds a comma, a quote, a tab and a byte that is no UTF-8, all added before the
    // list is made.
    WriteWholeFile(Disk.MakeFile("photos/odd, \"name\"\t\xFF.txt"), "abc");
    WriteWholeFile(Disk.MakeFile("photos/gone.txt"), "abc");
    Disk.MakeFifo("photos/pipe");
    ASSERT_EQ(Cli({"create", "-a", "MD5", Folder}).Code, 1) << "the pipe cannot be read";
    // Changed and removed only after the list exists, so the list keeps their earlier state and
    // the check finds notes.txt BAD and gone.txt MISSING.
    ChangeFile(Folder + "/notes.txt", "b");
    std::filesystem::remove(Folder + "/gone.txt");
  }
  std::string Folder;
};

using ReadBack = CheckedPhotos;

TEST_F(ReadBack, CsvReportParsesWithPythonsCsvModule) {
  std::string report = Disk.At("report.csv");
  // Exit 1, because the check finds bad, missing and unreadable entries.
  EXPECT_EQ(Cli({"check", "--report", report, Folder + "/photos.foh"}).Code, 1);
  // Python's csv reader undoes the CSV quoting and prints each row's fields joined by '|'.
  std::string rows = Shell(Disk.Path(),
                           "python3 -c 'import csv, sys\n"
                           "for row in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\")): "
                           "print(\"|\".join(row))' report.csv");
  // Folders leave every column after the result empty and only the BAD row has a change; the odd
  // name comes back with its comma and quote intact and its tab and non-UTF-8 byte escaped as
  // text.
  EXPECT_EQ(rows, "path|kind|result|size|stored_digest|computed_digest|reason|change\n" + Folder +
                      "|folder|PRESENT|||||\n" + Folder + "/2013|folder|PRESENT|||||\n" + Folder +
                      "/2013/a.txt|file|GOOD|3|" + AbcMd5 + "|" + AbcMd5 + "||\n" + Folder +
                      "/gone.txt|file|MISSING|3|" + AbcMd5 + "||nothing is there|\n" + Folder +
                      "/notes.txt|file|BAD|1|" + AMd5 + "|" + BMd5 +
                      "|its digest differs|modified since the list was made\n" + Folder +
                      "/odd, \"name\"\\t\\xFF.txt|file|GOOD|3|" + AbcMd5 + "|" + AbcMd5 + "||\n" + Folder +
                      "/pipe|file|UNREADABLE|0|" + Unreadable + "||it is no regular file|\n");
}

TEST_F(ReadBack, JsonReportParsesWithPythonsJsonModule) {
  std::string report = Disk.At("report.json");
  // --report-format json names the format explicitly.
  EXPECT_EQ(Cli({"check", "--report", report, "--report-format", "json", Folder + "/photos.foh"}).Code, 1);
  std::string entries = Shell(Disk.Path(),
                              "python3 -c 'import json, sys\n"
                              "r = json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
                              "print(r[\"list\"], r[\"algorithm\"])\n"
                              "for e in r[\"entries\"]: print(e[\"path\"], e[\"kind\"], e[\"result\"], e[\"size\"], "
                              "e[\"stored_digest\"], e[\"computed_digest\"], e[\"reason\"])' report.json");
  // Python prints JSON null as None; folders have a null size, both digests null and no reason.
  std::string none = " None None None None\n";
  // The first printed line is the list's path and its algorithm.
  EXPECT_EQ(entries, Folder + "/photos.foh MD5\n" + Folder + " folder PRESENT" + none + Folder +
                         "/2013 folder PRESENT" + none + Folder + "/2013/a.txt file GOOD 3 " + AbcMd5 + " " + AbcMd5 +
                         " None\n" + Folder + "/gone.txt file MISSING 3 " + AbcMd5 + " None nothing is there\n" +
                         Folder + "/notes.txt file BAD 1 " + AMd5 + " " + BMd5 + " its digest differs\n" + Folder +
                         "/odd, \"name\"\\t\\xFF.txt file GOOD 3 " + AbcMd5 + " " + AbcMd5 + " None\n" + Folder +
                         "/pipe file UNREADABLE 0 " + Unreadable + " None it is no regular file\n");
}

// A checked list with its backup beside it, another tool's checksum list, and
// an earlier report of each format.
class ReportPlaces : public CliTest {
 protected:
  void SetUp() override {
    Folder = Photos();
    List = Folder + "/photos.foh";
    ASSERT_EQ(Cli({"create", "-a", "MD5", Folder}).Code, 0);
    ASSERT_EQ(Cli({"create", "-a", "MD5", Folder}).Code, 0);  // leaves photos.old.foh
    // The earlier reports come from a check that passes, so it exits 0.
    ASSERT_EQ(Cli({"check", "--report", Disk.At("earlier.csv"), List}).Code, 0);
    ASSERT_EQ(Cli({"check", "--report", Disk.At("earlier.json"), "--report-format", "json", List}).Code, 0);
    // A checksum list in another tool's format at the top of the scratch folder.
    PutList("photos.md5", "900150983cd24fb0d6963f7d28e17f72  photos/2013/a.txt\n");
  }
  std::string Folder;
  std::string List;
};

// A place where --report must be refused: Label names the test, and Reason ends the one error
// line.
struct TRefusedPlace {
  std::string Label;
  std::string Relative;  // where the report would go, from the scratch folder
  std::string Reason;
};

// A failing case is shown by its path.
void PrintTo(const TRefusedPlace& place, std::ostream* out) { *out << place.Relative; }

class RefusedReport : public ReportPlaces, public testing::WithParamInterface<TRefusedPlace> {};

TEST_P(RefusedReport, ChangesNothingAndExitsTwo) {
  std::string target = Disk.At(GetParam().Relative);
  // Existence and contents are taken before the run, so a refusal can be shown to leave both as
  // they were; a folder's contents are not compared.
  bool existed = std::filesystem::exists(target);
  bool isFile = std::filesystem::is_regular_file(target);
  std::string before = isFile ? ReadWholeFile(target) : "";
  TRun refused = Cli({"check", "--report", target, List});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Out, "");
  // The whole of standard error is this one line.
  EXPECT_EQ(refused.Err, "veltrane-cli check: no report written to '" + target + "': " + GetParam().Reason + "\n");
  EXPECT_EQ(std::filesystem::exists(target), existed);
  if (isFile) {
    EXPECT_EQ(ReadWholeFile(target), before);
  }
}

// The refused places cover files the check reads, another tool's list, the checked list and its
// backup, names kept for lists even with an upper-case extension, temporary-save names, a folder,
// and a parent folder that does not exist, which gives the system's error text.
INSTANTIATE_TEST_SUITE_P(Report, RefusedReport,
                         testing::Values(
                             // A file the same check calls good.
                             TRefusedPlace{"ListedFile", "photos/notes.txt", "it is no report of this program"},
                             TRefusedPlace{"OtherToolsList", "photos.md5", "it is no report of this program"},
                             TRefusedPlace{"TheCheckedList", "photos/photos.foh", "it is the list that was checked"},
                             TRefusedPlace{"Backup", "photos/photos.old.foh", "it is a hash list"},
                             // Free today, but a later save of that list would find its backup's name taken.
                             TRefusedPlace{"FreeBackupName", "photos/photos.old.old.foh",
                                           "the name is kept for hash lists and their backups"},
                             TRefusedPlace{"ListNameInAnyCase", "report.HSH",
                                           "the name is kept for hash lists and their backups"},
                             TRefusedPlace{"TemporaryName", "photos/.veltrane-0123456789ABCDEF.tmp",
                                           "the name is kept for the temporary files of saves"},
                             TRefusedPlace{"Folder", "photos/2013", "it is a folder"},
                             TRefusedPlace{"InAFolderThatIsNotThere", "gone/report.csv",
                                           "it could not be written (No such file or directory)"}),
                         [](const testing::TestParamInfo<TRefusedPlace>& info) { return info.param.Label; });

TEST_F(ReportPlaces, ReplacesAnEarlierReportOfEitherFormat) {
  // Each earlier report, CSV or JSON, is replaced by a CSV one, so the earlier report's format
  // need not match the new one.
  for (const char* earlier : {"earlier.csv", "earlier.json"}) {
    std::string report = Disk.At(earlier);
    // Changing notes.txt makes the check exit 1 and gives the BAD row the new report must show;
    // "a" is written back after each round.
    WriteWholeFile(Folder + "/notes.txt", "changed");
    EXPECT_EQ(Cli({"check", "--report", report, "--report-format", "csv", List}).Code, 1) << earlier;
    EXPECT_NE(ReadWholeFile(report).find("notes.txt,file,BAD"), std::string::npos) << earlier;
    WriteWholeFile(Folder + "/notes.txt", "a");
  }
}

// A report name, with or without an explicit format, and whether a JSON report is expected.
struct TFormatChoice {
  std::string Label;
  std::string Report;
  std::vector<std::string> Format;  // "--report-format" and its value, or nothing
  bool Json;
};

// Format[1] is read only when Format is not empty, which is when it holds the flag and its value.
void PrintTo(const TFormatChoice& choice, std::ostream* out) {
  *out << choice.Report << (choice.Format.empty() ? "" : " " + choice.Format[1]);
}

class ReportFormat : public ReportPlaces, public testing::WithParamInterface<TFormatChoice> {};

// As the window's "Save Report..." chooses: by the name, unless the format is named.
TEST_P(ReportFormat, FollowsTheNameUnlessGiven) {
  // The optional format flag goes between the report path and the list.
  std::vector<std::string> args{"check", "--report", Disk.At(GetParam().Report)};
  args.insert(args.end(), GetParam().Format.begin(), GetParam().Format.end());
  args.push_back(List);
  // Nothing changed since the list was made, so the check exits 0.
  ASSERT_EQ(Cli(args).Code, 0);
  std::string written = ReadWholeFile(Disk.At(GetParam().Report));
  // A JSON report begins with its list member and a CSV one with its header; each report must
  // match exactly one.
  EXPECT_EQ(written.starts_with("{\"list\": "), GetParam().Json) << written.substr(0, 40);
  EXPECT_EQ(written.starts_with("path,kind,result,"), !GetParam().Json) << written.substr(0, 40);
}

// Only the name's last extension decides, in any case: "new.json.txt" gives CSV, and a named
// format wins over the name.
INSTANTIATE_TEST_SUITE_P(
    Report, ReportFormat,
    testing::Values(TFormatChoice{"JsonByName", "new.json", {}, true},
                    TFormatChoice{"JsonByNameInAnyCase", "NEW.JSON", {}, true},
                    TFormatChoice{"CsvByName", "new.csv", {}, false},
                    TFormatChoice{"CsvForAnyOtherName", "report", {}, false},
                    TFormatChoice{"CsvWhenJsonIsNotTheEnd", "new.json.txt", {}, false},
                    TFormatChoice{"CsvAsNamedOverTheName", "new.json", {"--report-format", "csv"}, false},
                    TFormatChoice{"JsonAsNamedOverTheName", "new.csv", {"--report-format", "json"}, true}),
    [](const testing::TestParamInfo<TFormatChoice>& info) { return info.param.Label; });

TEST_F(ReportPlaces, AFileThatOnlyLooksLikeAReportIsKept) {
  // A JSON object of someone else's that begins with the same member.
  std::string other = PutList("other.json", "{\"list\": \"mine\", \"items\": []}\n");
  // The file begins like a JSON report yet is refused with exit 2, and its text is compared to
  // show it untouched.
  TRun refused = Cli({"check", "--report", other, List});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(ReadWholeFile(other), "{\"list\": \"mine\", \"items\": []}\n");
}

}  // namespace
