// veltrane-cli check --report: a report every entry of the checked list is in,
// read back by Python's own CSV and JSON readers, and never written over a list.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

using Report = CliTest;

constexpr const char* AbcMd5 = "900150983CD24FB0D6963F7D28E17F72";
constexpr const char* AMd5 = "0CC175B9C0F1B6A831C399E269772661";
constexpr const char* BMd5 = "92EB5FFEE6AE2FEC3AD71C777531578F";
constexpr const char* Unreadable = "-----------unreadable-----------";

// A checked list with a good file, a bad one, a missing one, an unreadable one
// and a name that needs quoting in CSV and escaping in both formats: a comma, a
// quote, a tab and a byte that is no UTF-8.
class CheckedPhotos : public CliTest {
 protected:
  void SetUp() override {
    Folder = Photos();
    WriteWholeFile(Disk.MakeFile("photos/odd, \"name\"\t\xFF.txt"), "abc");
    WriteWholeFile(Disk.MakeFile("photos/gone.txt"), "abc");
    Disk.MakeFifo("photos/pipe");
    ASSERT_EQ(Cli({"create", "-a", "MD5", Folder}).Code, 1) << "the pipe cannot be read";
    WriteWholeFile(Folder + "/notes.txt", "b");
    std::filesystem::remove(Folder + "/gone.txt");
  }
  std::string Folder;
};

using ReadBack = CheckedPhotos;

TEST_F(ReadBack, CsvReportParsesWithPythonsCsvModule) {
  std::string report = Disk.At("report.csv");
  EXPECT_EQ(Cli({"check", "--report", report, Folder + "/photos.foh"}).Code, 1);
  std::string rows = Shell(Disk.Path(),
                           "python3 -c 'import csv, sys\n"
                           "for row in csv.reader(open(sys.argv[1], newline=\"\", encoding=\"utf-8\")): "
                           "print(\"|\".join(row))' report.csv");
  EXPECT_EQ(rows, "path|kind|result|size|stored_digest|computed_digest|reason\n" + Folder + "|folder|PRESENT||||\n" +
                      Folder + "/2013|folder|PRESENT||||\n" + Folder + "/2013/a.txt|file|GOOD|3|" + AbcMd5 + "|" +
                      AbcMd5 + "|\n" + Folder + "/gone.txt|file|MISSING|3|" + AbcMd5 + "||nothing is there\n" + Folder +
                      "/notes.txt|file|BAD|1|" + AMd5 + "|" + BMd5 + "|its digest differs\n" + Folder +
                      "/odd, \"name\"\\t\\xFF.txt|file|GOOD|3|" + AbcMd5 + "|" + AbcMd5 + "|\n" + Folder +
                      "/pipe|file|UNREADABLE|0|" + Unreadable + "||it is no regular file\n");
}

TEST_F(ReadBack, JsonReportParsesWithPythonsJsonModule) {
  std::string report = Disk.At("report.json");
  EXPECT_EQ(Cli({"check", "--report", report, "--report-format", "json", Folder + "/photos.foh"}).Code, 1);
  std::string entries = Shell(Disk.Path(),
                              "python3 -c 'import json, sys\n"
                              "r = json.load(open(sys.argv[1], encoding=\"utf-8\"))\n"
                              "print(r[\"list\"], r[\"algorithm\"])\n"
                              "for e in r[\"entries\"]: print(e[\"path\"], e[\"kind\"], e[\"result\"], e[\"size\"], "
                              "e[\"stored_digest\"], e[\"computed_digest\"], e[\"reason\"])' report.json");
  std::string none = " None None None None\n";
  EXPECT_EQ(entries, Folder + "/photos.foh MD5\n" + Folder + " folder PRESENT" + none + Folder +
                         "/2013 folder PRESENT" + none + Folder + "/2013/a.txt file GOOD 3 " + AbcMd5 + " " + AbcMd5 +
                         " None\n" + Folder + "/gone.txt file MISSING 3 " + AbcMd5 + " None nothing is there\n" +
                         Folder + "/notes.txt file BAD 1 " + AMd5 + " " + BMd5 + " its digest differs\n" + Folder +
                         "/odd, \"name\"\\t\\xFF.txt file GOOD 3 " + AbcMd5 + " " + AbcMd5 + " None\n" + Folder +
                         "/pipe file UNREADABLE 0 " + Unreadable + " None it is no regular file\n");
}

TEST_F(Report, ReplacesAReportButNeverAList) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);  // leaves photos.old.foh
  std::string report = PutList("report.csv", "an older report");
  EXPECT_EQ(Cli({"check", "--report", report, list}).Code, 0);
  EXPECT_TRUE(ReadWholeFile(report).starts_with("path,kind,result,"));

  std::string backup = folder + "/photos.old.foh";
  std::string before = ReadWholeFile(backup);
  TRun refused = Cli({"check", "--report", backup, list});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Err,
            "veltrane-cli check: '" + backup + "' is a hash list; a report never takes the place of a list\n");
  EXPECT_EQ(ReadWholeFile(backup), before);
}

}  // namespace
