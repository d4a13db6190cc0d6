// veltrane-cli check on the checksum lists of coreutils and rhash, made by the
// real tools: what is good and bad, escaped names, names that would leave the
// list's folder, malformed lines and --strict.

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "list_fixture.h"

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

  WriteWholeFile(folder + "/2013/a.txt", "abd");
  checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "BAD " + folder + "/2013/a.txt\n" + std::to_string(files - 1) +
                             " good, 1 bad, 0 missing, 0 unreadable, 0 unchecked\n");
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
        TTool{"rhash_whirlpool_bsd", "rhash --bsd --whirlpool 2013/a.txt notes.txt", "list", 2}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST_F(StandardCheck, RefusedAndMalformedLinesAreNamedCountedAndNeverStopTheCheck) {
  std::string folder = Photos();
  std::string sums = Shell(folder, "md5sum 2013/a.txt notes.txt");
  std::string digest = sums.substr(0, 32);
  std::string list = PutList("photos/list.md5", "not a checksum line\n" + sums + digest + "  ../photos/notes.txt\n" +
                                                    digest + "  /etc/hostname\n" + digest + "\n");
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1) << "files the list names were not checked";
  EXPECT_EQ(checked.Out,
            "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 2 malformed lines, 2 lines not checked\n");
  EXPECT_EQ(checked.Err,
            "veltrane-cli check: " + list + ":1: improperly formatted checksum line\n" + "veltrane-cli check: " + list +
                ":4: refused: the file name climbs out of the list's folder\n" + "veltrane-cli check: " + list +
                ":5: refused: the file name is absolute; names are relative to the list's folder\n" +
                "veltrane-cli check: " + list + ":6: improperly formatted checksum line\n");
}

TEST_F(StandardCheck, MalformedLinesFailTheCheckOnlyUnderStrict) {
  std::string folder = Photos();
  std::string list = PutList("photos/SHA1SUMS", "# made by hand\n" + Shell(folder, "sha1sum notes.txt") + "junk\n");
  TRun lenient = Cli({"check", list});
  EXPECT_EQ(lenient.Code, 0);
  EXPECT_EQ(lenient.Out, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 1 malformed lines\n");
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
  EXPECT_EQ(wrong.Out, "BAD " + folder + "/notes.txt\n0 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked\n");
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

TEST_F(StandardCheck, AHashListNamesItsOwnAlgorithm) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  TRun run = Cli({"check", "-a", "MD5", folder + "/photos.foh"});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Err, "veltrane-cli check: a .foh or .hsh list names its own algorithm; -a is for checksum lists\n");
}

}  // namespace
