// "Save Report..." after a check: the report that check --report writes, read
// back by Python's csv module; asked for too early, or onto the list or a file
// of it, it is refused with a message.

#include <cstdio>
#include <cstdlib>

#include "app/list_upkeep/check_report.h"
#include "hashlist/list_file.h"
#include "window_fixture.h"

namespace {

std::string RunToText(const std::string& command) {
  std::string text;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return text;
  char buffer[256];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) text.append(buffer, got);
  ::pclose(pipe);
  return text;
}

TEST_F(TWindowTest, ReportOfTheCheckedListIsReadBackByPythonsCsv) {
  std::string folder = Disk.MakeFolder("files");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/b,\"odd\".txt", "abc");
  std::string list = folder + "/list.md5";
  WriteWholeFile(list,
                 "900150983cd24fb0d6963f7d28e17f72  a.txt\n"
                 "00000000000000000000000000000000  b,\"odd\".txt\n");
  Drop({list});
  EXPECT_FALSE(Window.CanSaveReport());
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, "Not allow this command in current state");

  Window.btnRunClick();
  ASSERT_TRUE(Window.CanSaveReport());
  std::string report = Disk.At("report.csv");
  ASSERT_TRUE(Window.SaveReportChosen(report, rfCsv));
  std::string rows = RunToText(
      "python3 -c 'import csv,sys\n"
      "for r in csv.DictReader(open(sys.argv[1], newline=\"\")): print(r[\"path\"], r[\"result\"], r[\"size\"])' " +
      report);
  EXPECT_EQ(rows, folder + " PRESENT \n" + folder + "/a.txt GOOD 3\n" + folder + "/b,\"odd\".txt BAD 3\n");

  // Neither the list nor a file it lists, which the dialog's own question may have let through.
  for (const std::string& taken : {list, folder + "/a.txt"}) {
    std::string before = ReadWholeFile(taken);
    Port.Messages.clear();
    EXPECT_FALSE(Window.SaveReportChosen(taken, rfCsv));
    EXPECT_EQ(ReadWholeFile(taken), before);
    ASSERT_EQ(Port.Messages.size(), 1u);
    EXPECT_EQ(Port.Messages[0].Caption, "Warning");
    EXPECT_EQ(Port.Messages[0].Text.rfind("No report written to '" + taken + "': ", 0), 0u) << Port.Messages[0].Text;
  }
}

}  // namespace
