// veltrane-cli check on the checksum lists of coreutils and rhash, made by the
// real tools: what is good and bad, escaped names, names that would leave the
// list's folder, malformed lines and --strict.

#include <gtest/gtest.h>

#include <functional>

#include "cli_fixture.h"
#include "list_fixture.h"
#include "temp_folder.h"

namespace {

class StandardCheck : public CliTest {
 protected:
  // photos/2013/a.txt and photos/notes.txt, and two names coreutils escapes.
  std::string Tree() {
    std::string folder = Photos();
    WriteWholeFile(Disk.MakeFile("photos/back\\slash"), "b");
    WriteWholeFile(Disk.MakeFile("photos/line\nbreak"), "l");
    return folder;
  }
};

struct TTool {
  const char* Name;
  const char* Command;  // run in the tree, writes the list to standard output
  const char* ListName;
  // Of the four; rhash takes a backslash for a folder separator and writes a
  // line break in a name as it is, so it is given neither of those names.
  int Files;
};

std::ostream& operator<<(std::ostream& out, const TTool& t) { return out << t.Name; }

class ToolLists : public StandardCheck, public testing::WithParamInterface<TTool> {};

TEST_P(ToolLists, AreCheckedAndAChangedFileIsBad) {
  std::string folder = Tree();
  std::string list = PutList(std::string("photos/") + GetParam().ListName, Shell(folder, GetParam().Command));
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 0) << checked.Err;
  int files = GetParam().Files;
  EXPECT_EQ(checked.Out, std::to_string(files) + " good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
  EXPECT_EQ(checked.Err, "");

  ChangeFile(folder + "/2013/a.txt", "abd");
  checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "BAD " + folder + "/2013/a.txt (modified since the list was made)\n" +
                             std::to_string(files - 1) +
                             " good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked\n");
}

INSTANTIATE_TEST_SUITE_P(
    Peers, ToolLists,
    testing::Values(
        TTool{"sha256sum", "sha256sum 2013/a.txt notes.txt 'back\\slash' line*", "SHA256SUMS", 4},
        TTool{"sha256sum_binary_crlf", "sha256sum -b 2013/* ./notes.txt back* line* | sed 's/$/\\r/'", "x", 4},
        TTool{"sha256sum_tag", "sha256sum --tag 2013/a.txt notes.txt back* line*", "list", 4},
        TTool{"md5sum", "md5sum 2013/a.txt notes.txt back* line*", "list.txt", 4},
        TTool{"sha1sum", "sha1sum 2013/a.txt notes.txt back* line*", "list.sha1", 4},
        TTool{"sha512sum", "sha512sum 2013/a.txt notes.txt back* line*", "SHA512SUMS", 4},
        TTool{"rhash_bsd", "rhash --bsd --sha256 -r 2013 notes.txt", "list", 2},
        TTool{"rhash_ripemd", "echo '# by rhash'; rhash --ripemd160 2013/a.txt notes.txt", "sums.rmd160", 2},
        TTool{"rhash_whirlpool_bsd", "rhash --bsd --whirlpool 2013/a.txt notes.txt", "list", 2},
        // xxhsum 0.8.1 writes names as they are and reads no escaped line.
        TTool{"xxhsum", "xxhsum -H2 2013/a.txt notes.txt", "photos.xxh128", 2},
        TTool{"xxhsum_tag", "xxhsum -H2 --tag 2013/a.txt notes.txt", "list", 2},
        TTool{"b3sum", "b3sum 2013/a.txt notes.txt", "photos.b3", 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StandardCheck, RefusedAndMalformedLinesAreNamedCountedAndNeverStopTheCheck) {
  std::string folder = Photos();
  std::string sums = Shell(folder, "md5sum 2013/a.txt notes.txt");
  std::string digest = sums.substr(0, 32);
  // A byte order mark before a line, or a NUL in its name, hides the file it names.
  std::string list = PutList("photos/list.md5", "not a checksum line\n" + sums + digest + "  ../photos/notes.txt\n" +
                                                    digest + "  /etc/hostname\n" + digest + "\n\xEF\xBB\xBF" + digest +
                                                    "  notes.txt\n" + digest + std::string("  no\0tes.txt\n", 13));
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1) << "files the list names were not checked";
  EXPECT_EQ(checked.Out,
            "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 2 malformed lines, 4 lines not checked\n");
  std::string at = "veltrane-cli check: " + list + ":";
  EXPECT_EQ(checked.Err, at + "1: improperly formatted checksum line\n" + at +
                             "4: refused: the file name climbs out of the list's folder\n" + at +
                             "5: refused: the file name is absolute; names are relative to the list's folder\n" + at +
                             "6: improperly formatted checksum line\n" + at +
                             "7: not checked: a byte order mark stands before it\n" + at +
                             "8: not checked: a NUL byte in the file name\n");
}

TEST_F(StandardCheck, MalformedLinesFailTheCheckOnlyUnderStrict) {
  std::string folder = Photos();
  std::string list = PutList("photos/SHA1SUMS", "# made by hand\n" + Shell(folder, "sha1sum notes.txt") + "junk\n");
  TRun lenient = Cli({"check", list});
  EXPECT_EQ(lenient.Code, 0);
  EXPECT_EQ(lenient.Out, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 1 malformed line\n");
  TRun strict = Cli({"check", "--strict", list});
  EXPECT_EQ(strict.Code, 1);
  EXPECT_EQ(strict.Out, lenient.Out);
  EXPECT_EQ(strict.Err, "veltrane-cli check: " + list + ":3: improperly formatted checksum line\n");
}

TEST_F(StandardCheck, AnAmbiguousDigestLengthIsRefusedUnlessTheAlgorithmIsGiven) {
  std::string folder = Photos();
  std::string list = PutList("photos/list.txt", Shell(folder, "rhash --ripemd160 notes.txt"));
  TRun refused = Cli({"check", list});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Err, "veltrane-cli check: " + list +
                             ": line 1: a digest of 40 hexadecimal digits may be SHA1 or RMD160; give the algorithm "
                             "with -a, or name the list after it (such as list.sha1)\n");
  EXPECT_EQ(Cli({"check", "-a", "RipeMD160", list}).Code, 0);
  TRun wrong = Cli({"check", "-a", "SHA-1", list});
  EXPECT_EQ(wrong.Code, 1);
  // Read with the wrong algorithm, a file listed after it was written differs with its time kept.
  EXPECT_EQ(wrong.Out, "BAD " + folder +
                           "/notes.txt (content changed but its modification time did not: possible corruption or "
                           "tampering)\n0 good, 1 bad (0 modified, 1 possibly corrupted), 0 missing, 0 unreadable, 0 "
                           "unchecked\n");
}

TEST_F(StandardCheck, MissingAndUnreadableFilesAreReportedAsForAnyList) {
  std::string folder = Photos();
  std::string list = PutList("photos/SHA256SUMS", Shell(folder, "sha256sum 2013/a.txt notes.txt"));
  std::remove((folder + "/notes.txt").c_str());
  Disk.MakeFolder("photos/2013/a.txt.d");
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "MISSING " + folder + "/notes.txt\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n");
}

// The error of a list that is no regular file names it escaped, as every printed name is.
TEST_F(StandardCheck, AListThatIsNoFileIsNamedEscaped) {
  std::string fifo = Disk.MakeFifo("\x1b[2K\xC2\x9B[1Afifo");
  TRun run = Cli({"check", fifo});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Err, "Error: Cannot open file \"" + Disk.Path() + "/\\x1B[2K\\xC2\\x9B[1Afifo\". Invalid argument\n");
}

TEST_F(StandardCheck, AHashListNamesItsOwnAlgorithm) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  TRun run = Cli({"check", "-a", "MD5", folder + "/photos.foh"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Err, "veltrane-cli check: a .foh or .hsh list names its own algorithm; -a is for checksum lists\n");
}

}  // namespace

namespace {

// Checksum lists and legacy lists name files below their folder, and a check
// never leaves that folder through a link standing for a folder on the way:
// the file is missing there, as in a ".foh" check. A link standing for the file
// itself is read, as a scan reads it. Names are looked up from the list's
// folder one at a time, so no path is too long.
struct TFlatCase {
  const char* Title;
  std::function<std::string(const TTempFolder& disk)> Build;  // returns the list's path
  int Code;
  std::string Out;  // "@" stands for the folder "r"
  std::string Err;  // "@" likewise; "#" for the list's path
};

void PrintTo(const TFlatCase& c, std::ostream* out) { *out << c.Title; }

class FlatListNames : public CliTest, public testing::WithParamInterface<TFlatCase> {};

std::string WithFolder(std::string text, const std::string& folder, const std::string& list) {
  for (std::size_t at = 0; (at = text.find_first_of("@#", at)) != std::string::npos;) {
    const std::string& with = text[at] == '@' ? folder : list;
    text.replace(at, 1, with);
    at += with.size();
  }
  return text;
}

TEST_P(FlatListNames, NeverLeaveTheListsFolderThroughALink) {
  const TFlatCase& c = GetParam();
  std::string list = c.Build(Disk);
  TRun run = Cli({"check", list});
  EXPECT_EQ(run.Code, c.Code);
  EXPECT_EQ(run.Out, WithFolder(c.Out, Disk.At("r"), list));
  EXPECT_EQ(run.Err, WithFolder(c.Err, Disk.At("r"), list));
}

const char* const MD5OfA = "0cc175b9c0f1b6a831c399e269772661";
const char* const MD5OfAbc = "900150983cd24fb0d6963f7d28e17f72";

std::string DeepName(int levels) {
  std::string name;
  for (int level = 0; level < levels; ++level) name += std::string(200, static_cast<char>('a' + level % 26)) + "/";
  return name + "f.txt";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FlatListNames,
    testing::Values(TFlatCase{"LinkForAFolderOnTheWay",
                              [](const TTempFolder& d) {
                                WriteWholeFile(d.MakeFile("outside/x.txt"), "a");
                                WriteWholeFile(d.MakeFile("r/a.txt"), "a");
                                d.MakeLink("r/elsewhere", d.At("outside"));
                                std::string list = d.At("r/MD5SUMS");
                                WriteWholeFile(list,
                                               std::string(MD5OfA) + "  a.txt\n" + MD5OfA + "  elsewhere/x.txt\n");
                                return list;
                              },
                              1, "MISSING @/elsewhere/x.txt\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n",
                              ""},
                    TFlatCase{"LinkForTheFileItself",
                              [](const TTempFolder& d) {
                                WriteWholeFile(d.MakeFile("outside/x.txt"), "a");
                                d.MakeFolder("r");
                                d.MakeLink("r/x.txt", d.At("outside/x.txt"));
                                std::string list = d.At("r/MD5SUMS");
                                WriteWholeFile(list, std::string(MD5OfA) + "  x.txt\n");
                                return list;
                              },
                              0, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""},
                    TFlatCase{"AFolderNamedAsAFile",
                              [](const TTempFolder& d) {
                                WriteWholeFile(d.MakeFile("r/sub/a.txt"), "a");
                                std::string list = d.At("r/MD5SUMS");
                                WriteWholeFile(list, std::string(MD5OfA) + "  sub/a.txt\n" + MD5OfA + "  sub\n");
                                return list;
                              },
                              1, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 1 line not checked\n",
                              "veltrane-cli check: #:2: not checked: 'sub' is a folder; a checksum list names files\n"},
                    TFlatCase{"LegacyFolderThroughALink",
                              [](const TTempFolder& d) {
                                WriteWholeFile(d.MakeFile("r/a.txt"), "abc");
                                WriteWholeFile(d.MakeFile("outside/b.txt"), "abc");
                                d.MakeLink("r/sub", d.At("outside"));
                                std::string list = d.At("r/legacy.hsh");
                                WriteWholeFile(list, HshList("MD5", 1, 2,
                                                             {"$D:\\data", std::string(MD5OfAbc) + " *a.txt",
                                                              "$D:\\data\\sub", std::string(MD5OfAbc) + " *b.txt"}));
                                return list;
                              },
                              // The link itself counts as there, as a folder's link does in a ".foh" check.
                              1, "MISSING @/sub/b.txt\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n", ""},
                    TFlatCase{"NamesLongerThanAPath",
                              [](const TTempFolder& d) {
                                d.MakeDeepTree("r", 25, 200);
                                std::string list = d.At("r/MD5SUMS");
                                WriteWholeFile(list, std::string(MD5OfAbc) + "  " + DeepName(24) + "\n");
                                return list;
                              },
                              0, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""}),
    [](const testing::TestParamInfo<TFlatCase>& info) { return std::string(info.param.Title); });

}  // namespace
