// veltrane-cli compare: two lists of the same folder made on two machines,
// mounted at different places, compared by their paths below each list's
// folder without reading any listed file.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

using TFiles = std::map<std::string, std::string>;  // path below the folder: content

// A list kind: how the list of a folder is made, and where it lies.
enum TListKind { lkFoh, lkSha256Sums };

// One compare case: First is listed under nas/photos and Second under media/backup/photos, each as
// its kind says, and compare of the two must print Out and exit with Code.
struct TCompareCase {
  const char* Name;
  TFiles First;
  TListKind FirstKind;
  TFiles Second;
  TListKind SecondKind;
  int Code;
  const char* Out;
};

std::ostream& operator<<(std::ostream& out, const TCompareCase& c) { return out << c.Name; }

// Three files across two subfolders, so cases can drop a whole subfolder's only file.
const TFiles PhotoFiles = {{"2013/a.txt", "abc"}, {"notes.txt", "a"}, {"2014/b.txt", "b"}};

// Returns a changed copy: a content sets or adds the path, and nullptr removes it, e.g.
// With(PhotoFiles, "2013/a.txt", nullptr) leaves notes.txt and 2014/b.txt.
TFiles With(TFiles files, const std::string& path, const char* content) {
  if (content) {
    files[path] = content;
  } else {
    files.erase(path);
  }
  return files;
}

class CompareTest : public CliTest {
 protected:
  // `files` below `mount`/photos, listed there as `kind` says; the files are
  // gone again once listed, so that nothing but the lists can be compared.
  std::string ListOn(const std::string& mount, const TFiles& files, TListKind kind, const char* algorithm = "SHA-256") {
    // Each mount gets its own photos folder, so the two lists name different absolute paths for
    // the same relative ones.
    std::string folder = Disk.MakeFolder(mount + "/photos");
    for (const auto& [path, content] : files) WriteWholeFile(Disk.MakeFile(mount + "/photos/" + path), content);
    std::string list;
    if (kind == lkFoh) {
      TRun made = Cli({"create", "-a", algorithm, "--quiet", folder});
      EXPECT_EQ(made.Code, 0) << made.Err;
      list = folder + "/photos.foh";
    } else {
      std::string names;
      // Paths go to sha256sum relative to the folder, as Shell runs there, and in the map's sorted
      // order.
      for (const auto& [path, content] : files) names += " " + path;
      list = PutList(mount + "/photos/SHA256SUMS", Shell(folder, "sha256sum" + names));
    }
    // Only the files are removed; their subfolders remain. Any result now proves compare read the
    // lists alone.
    for (const auto& [path, content] : files) std::filesystem::remove(folder + "/" + path);
    return list;
  }
};

class CompareCases : public CompareTest, public testing::WithParamInterface<TCompareCase> {};

// The first list serves as the reference: paths only in the second are NEW, paths only in the
// first are MISSING, and the standard error must stay empty even when they differ.
TEST_P(CompareCases, TellEveryPathTheyDoNotAgreeOn) {
  const TCompareCase& c = GetParam();
  std::string first = ListOn("nas", c.First, c.FirstKind);
  std::string second = ListOn("media/backup", c.Second, c.SecondKind);
  TRun compared = Cli({"compare", first, second});
  EXPECT_EQ(compared.Out, c.Out);
  EXPECT_EQ(compared.Code, c.Code) << compared.Err;
  EXPECT_EQ(compared.Err, "");
}

// In OnlyInOne, 2013/ holds a file only in the second list and 2014/ a file only in the first, so
// each folder is told before its file and only notes.txt counts as good. The two mixed-kind cases
// show a foh list and a checksum list compared in either order.
INSTANTIATE_TEST_SUITE_P(
    Lists, CompareCases,
    testing::Values(
        TCompareCase{"Agree", PhotoFiles, lkFoh, PhotoFiles, lkFoh, 0,
                     "3 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n"},
        TCompareCase{"OneDiffers", PhotoFiles, lkFoh, With(PhotoFiles, "2013/a.txt", "abd"), lkFoh, 1,
                     "BAD 2013/a.txt (A: BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD, "
                     "B: A52D159F262B2C6DDB724A61840BEFC36EB30C88877A4030B65CBE86298449C9)\n"
                     "2 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n"},
        // A folder only one list holds is told once, with what lies in it.
        TCompareCase{"OnlyInOne", With(PhotoFiles, "2013/a.txt", nullptr), lkFoh, With(PhotoFiles, "2014/b.txt", nullptr),
                     lkFoh, 1,
                     "NEW 2013/\nNEW 2013/a.txt\nMISSING 2014/\nMISSING 2014/b.txt\n"
                     "1 good, 0 bad, 2 missing, 0 unreadable, 0 unchecked, 2 new\n"},
        TCompareCase{"HashListWithChecksumList", PhotoFiles, lkFoh, With(PhotoFiles, "notes.txt", "b"), lkSha256Sums, 1,
                     "BAD notes.txt (A: CA978112CA1BBDCAFAC231B39A23DC4DA786EFF8147C4E72B9807785AFEE48BB, "
                     "B: 3E23E8160039594A33894F6564E1B1348BBD7A0088D42C4ACB73EEAED59C009D)\n"
                     "2 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n"},
        TCompareCase{"ChecksumListWithHashList", With(PhotoFiles, "new.txt", "n"), lkSha256Sums, PhotoFiles, lkFoh, 1,
                     "MISSING new.txt\n3 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked, 0 new\n"}),
    [](const testing::TestParamInfo<TCompareCase>& info) { return std::string(info.param.Name); });

// Different digest algorithms cannot be compared; compare exits 2 and writes nothing to standard
// output.
TEST_F(CompareTest, ListsOfTwoAlgorithmsCannotBeCompared) {
  std::string first = ListOn("nas", PhotoFiles, lkFoh, "SHA-256");
  std::string second = ListOn("backup", PhotoFiles, lkFoh, "MD5");
  TRun compared = Cli({"compare", first, second});
  EXPECT_EQ(compared.Code, 2);
  EXPECT_EQ(compared.Out, "");
  EXPECT_NE(compared.Err.find("its digests are MD5, the list's are SHA256"), std::string::npos) << compared.Err;
}

TEST_F(CompareTest, AListThatCannotBeReadIsNamed) {
  std::string first = ListOn("nas", PhotoFiles, lkFoh);
  std::string broken = PutList("backup/photos/photos.foh", "no list at all\n");
  // Covers a second list that does not exist, a second that is no list, and a broken list given
  // first; args[2] names the second path on failure.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"compare", first, Disk.At("gone.foh")},
                                               std::vector<std::string>{"compare", first, broken},
                                               std::vector<std::string>{"compare", broken, first}}) {
    TRun compared = Cli(args);
    EXPECT_EQ(compared.Code, 2) << args[2];
    EXPECT_EQ(compared.Out, "");
    EXPECT_NE(compared.Err, "");
  }
}

// The report row holds the first list's path, BAD, both digests and the reason; a report path
// equal to a compared list is refused and that list stays byte for byte the same.
TEST_F(CompareTest, ReportHoldsBothDigestsAndNeverReplacesAList) {
  std::string first = ListOn("nas", PhotoFiles, lkFoh);
  std::string second = ListOn("backup", With(PhotoFiles, "notes.txt", "b"), lkFoh);
  std::string report = Disk.At("report.csv");
  TRun compared = Cli({"compare", "--report", report, first, second});
  EXPECT_EQ(compared.Code, 1) << compared.Err;
  std::string text = ReadWholeFile(report);
  EXPECT_NE(text.find("/nas/photos/notes.txt,file,BAD,1,CA978112CA1BBDCAFAC231B39A23DC4DA786EFF8147C4E72B9807785AFEE48BB,"
                      "3E23E8160039594A33894F6564E1B1348BBD7A0088D42C4ACB73EEAED59C009D,"
                      "the list compared with holds another digest"),
            std::string::npos)
      << text;

  std::string listBefore = ReadWholeFile(second);
  TRun refused = Cli({"compare", "--report", second, first, second});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(ReadWholeFile(second), listBefore);
}

}  // namespace
