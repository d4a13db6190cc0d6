// veltrane-cli export: lists that coreutils' own checkers accept, both ways
// round, and the files a list holds no digest of.

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

// One outside checker for an exported list: the algorithm the list is created with, the value
// given to --format, and the program run in the tree's folder.
struct TChecker {
  const char* Algorithm;
  const char* Format;
  const char* Command;  // reads the list from standard input
};

// Lets gtest show a failing parameter as its algorithm and format.
std::ostream& operator<<(std::ostream& out, const TChecker& c) { return out << c.Algorithm << " " << c.Format; }

class ExportTo : public CliTest, public testing::WithParamInterface<TChecker> {};

TEST_P(ExportTo, CoreutilsChecksTheExportedList) {
  std::string folder = Photos();
  // A backslash, a leading space, parentheses and an equals sign in names put the escaping of both
  // formats to the test.
  WriteWholeFile(Disk.MakeFile("photos/back\\slash"), "b");
  WriteWholeFile(Disk.MakeFile("photos/ space and ) = (.txt"), "s");
  ASSERT_EQ(Cli({"create", "-a", GetParam().Algorithm, folder}).Code, 0);
  TRun exported = Cli({"export", "--format", GetParam().Format, folder + "/photos.foh"});
  ASSERT_EQ(exported.Code, 0) << exported.Err;
  EXPECT_EQ(exported.Err, "");
  PutList("exported.txt", exported.Out);

  int status = -1;
  // The list lies beside the folder, so the checker reaches it as ../exported.txt. --strict turns
  // any malformed line into a failure, and 2>&1 gathers all the checker says in said.
  std::string said = Shell(folder, std::string(GetParam().Command) + " --strict -c ../exported.txt 2>&1", &status);
  EXPECT_EQ(status, 0) << exported.Out << said;
  EXPECT_NE(said.find("2013/a.txt: OK"), std::string::npos) << said;
  EXPECT_NE(said.find("back\\slash: OK"), std::string::npos) << said;

  // Changing a listed file after export must give a FAILED line and status 1. This shows the
  // checker really compared digests.
  WriteWholeFile(folder + "/notes.txt", "b");
  said = Shell(folder, std::string(GetParam().Command) + " -c ../exported.txt 2>&1", &status);
  EXPECT_EQ(status, 1);
  EXPECT_NE(said.find("notes.txt: FAILED"), std::string::npos) << said;
}

INSTANTIATE_TEST_SUITE_P(Checkers, ExportTo,
                         testing::Values(TChecker{"SHA-256", "sum", "sha256sum"},
                                         TChecker{"SHA-256", "bsd", "sha256sum"}, TChecker{"MD5", "sum", "md5sum"},
                                         TChecker{"MD5", "bsd", "md5sum"}, TChecker{"SHA-1", "sum", "sha1sum"},
                                         TChecker{"SHA-512", "bsd", "sha512sum"}),
                         [](const auto& info) {
                           // Test names may not hold a dash, so SHA-256 with sum becomes
                           // SHA256_sum.
                           std::string name = std::string(info.param.Algorithm) + "_" + info.param.Format;
                           std::erase(name, '-');
                           return name;
                         });

// xxhsum 0.8.1 reads no escaped names, neither tool takes --strict and b3sum
// reads no tag lines, so their tree has plain names only.
struct TFastChecker {
  const char* Algorithm;
  const char* Format;
  const char* Command;  // checks the list named after it
  // The file name, inside photos, that the list is saved under and handed to the tool.
  const char* ListName;
};

std::ostream& operator<<(std::ostream& out, const TFastChecker& c) { return out << c.Algorithm << " " << c.Format; }

class ExportFor : public CliTest, public testing::WithParamInterface<TFastChecker> {};

TEST_P(ExportFor, ItsOwnToolAndOurCheckReadTheExportedList) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", GetParam().Algorithm, folder}).Code, 0);
  TRun exported = Cli({"export", "--format", GetParam().Format, folder + "/photos.foh"});
  ASSERT_EQ(exported.Code, 0) << exported.Err;
  // The list goes inside photos, so the tool resolves its relative names from there, and the check
  // below reads the very same file.
  std::string list = PutList(std::string("photos/") + GetParam().ListName, exported.Out);
  int status = -1;
  std::string said = Shell(folder, std::string(GetParam().Command) + " -c " + GetParam().ListName + " 2>&1", &status);
  EXPECT_EQ(status, 0) << exported.Out << said;
  EXPECT_NE(said.find("2013/a.txt: OK"), std::string::npos) << said;
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 0) << checked.Out << checked.Err;
  // Both files of the tree are good: 2013/a.txt and notes.txt.
  EXPECT_EQ(checked.Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
}

INSTANTIATE_TEST_SUITE_P(Checkers, ExportFor,
                         testing::Values(TFastChecker{"XXH3-128", "sum", "xxhsum", "photos.xxh128"},
                                         TFastChecker{"XXH3-128", "bsd", "xxhsum", "photos.xxh128"},
                                         TFastChecker{"BLAKE3", "sum", "b3sum", "photos.b3"}),
                         [](const auto& info) {
                           std::string name = std::string(info.param.Algorithm) + "_" + info.param.Format;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(CliTest, ExportedListsAreCheckedBackAndRhashReadsTheTagForm) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "RipeMD160", folder}).Code, 0);
  TRun exported = Cli({"export", "--format", "bsd", folder + "/photos.foh"});
  ASSERT_EQ(exported.Code, 0);
  // Tag lines carry RMD160 as the algorithm word and the digest in lower case.
  EXPECT_EQ(exported.Out,
            "RMD160 (2013/a.txt) = 8eb208f7e05d987a9b044a8e98c6b087f15a0bfc\n"
            "RMD160 (notes.txt) = 0bdc9d2d256b3ee9daae347be6f4dc835a467ffe\n");
  std::string list = PutList("photos/exported", exported.Out);
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 0) << checked.Err;
  EXPECT_EQ(checked.Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
  int status = -1;
  // --skip-ok keeps rhash to failures only, so the exit status alone decides the case.
  Shell(folder, "rhash --check --skip-ok exported", &status);
  EXPECT_EQ(status, 0);
}

TEST_F(CliTest, ExportNamesTheFilesOfLegacyAndSingleFileListsRelativeToTheirFolder) {
  // The legacy list holds upper-case digests under $D: folder lines. Export must lower-case the
  // digests and turn the second folder line into the relative prefix sub/.
  std::string list = PutList("old/legacy.hsh", HshList("MD5", 1, 2,
                                                       {"$D:\\data", "900150983CD24FB0D6963F7D28E17F72 *a.txt",
                                                        "$D:\\data\\sub", "D41D8CD98F00B204E9800998ECF8427E *b.txt"}));
  TRun exported = Cli({"export", list});
  EXPECT_EQ(exported.Code, 0) << exported.Err;
  EXPECT_EQ(exported.Out, "900150983cd24fb0d6963f7d28e17f72  a.txt\nd41d8cd98f00b204e9800998ecf8427e  sub/b.txt\n");

  std::string folder = Photos();
  // A list made for a single file lies beside it as notes.txt.foh and names its file relative to
  // that folder.
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder + "/notes.txt"}).Code, 0);
  exported = Cli({"export", "--format", "bsd", folder + "/notes.txt.foh"});
  EXPECT_EQ(exported.Out, "MD5 (notes.txt) = 0cc175b9c0f1b6a831c399e269772661\n");
}

TEST_F(CliTest, ExportLeavesUnreadableFilesOutAndSaysSo) {
  std::string folder = Photos();
  Disk.MakeSocket("photos/socket");
  // Create exits 1 because the socket cannot be read, yet it still writes the list. Export then
  // carries the two readable files, exits 1 and names the socket.
  ASSERT_EQ(Cli({"create", "-a", "SHA-1", folder}).Code, 1);
  TRun exported = Cli({"export", folder + "/photos.foh"});
  EXPECT_EQ(exported.Code, 1);
  EXPECT_EQ(exported.Out,
            "a9993e364706816aba3e25717850c26c9cd0d89d  2013/a.txt\n"
            "86f7e437faa5a7fce15d1ddcb9eaeaea377667b8  notes.txt\n");
  EXPECT_EQ(exported.Err,
            "veltrane-cli export: left out socket: it could not be read when the list was made, so the "
            "list holds no digest of it\n");
}

// A checksum list holds no folders, so a folder the list holds nothing in (it was
// empty, or could not be listed, when the list was made; the list cannot tell)
// would vanish without a word. In a legacy list too, where a folder holds what
// the folder lines below it name.
TEST_F(CliTest, ExportNamesFoldersItCannotCarry) {
  std::string folder = Photos();
  Disk.MakeFolder("photos/empty");
  // empty and deepest hold no file, so each is named. deeper is not, because deepest lies in it.
  Disk.MakeFolder("photos/2013/deeper/deepest");
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  TRun exported = Cli({"export", folder + "/photos.foh"});
  EXPECT_EQ(exported.Code, 1);
  EXPECT_EQ(exported.Out,
            "900150983cd24fb0d6963f7d28e17f72  2013/a.txt\n0cc175b9c0f1b6a831c399e269772661  notes.txt\n");
  std::string why =
      ": the list holds nothing in it (it was empty, or could not be read, when the list was made), and a checksum "
      "list names files only\n";
  EXPECT_EQ(exported.Err,
            "veltrane-cli export: left out 2013/deeper/deepest/" + why + "veltrane-cli export: left out empty/" + why);

  // data holds sub, and sub holds a.txt, so only none has nothing below it.
  std::string legacy =
      PutList("old/legacy.hsh",
              HshList("MD5", 2, 1,
                      {"$D:\\data", "$D:\\data\\sub", "900150983CD24FB0D6963F7D28E17F72 *a.txt", "$D:\\data\\none"}));
  exported = Cli({"export", legacy});
  EXPECT_EQ(exported.Code, 1);
  EXPECT_EQ(exported.Out, "900150983cd24fb0d6963f7d28e17f72  sub/a.txt\n");
  EXPECT_EQ(exported.Err, "veltrane-cli export: left out none/" + why);
}

TEST_F(CliTest, ExportRefusesWhatItCannotHandOn) {
  std::string plain = PutList("plain.txt", "plain");
  TRun run = Cli({"export", plain});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Err, "veltrane-cli export: '" + plain + "' is no .foh or .hsh hash list\n");

  // A .foh list that cannot be loaded makes export exit 2 with the loading warning and no output.
  std::string corrupted = PutList("c/c.foh", FohList({.SelfDigest = std::string(32, '0')}, CrLfLines({"000 \\x"})));
  run = Cli({"export", corrupted});
  EXPECT_EQ(run.Code, 2);
  EXPECT_EQ(run.Out, "");
  EXPECT_EQ(run.Err, "Warning: Hash file is corrupted, can't load in.\n");

  // No list, an unknown format, --format without a value, and the -a and --new options of other
  // commands are each usage errors.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"export"},
                                               {"export", "--format", "xml", corrupted},
                                               {"export", "--format"},
                                               {"export", "-a", "MD5", corrupted},
                                               {"export", "--new", corrupted}}) {
    // args.size() tells the failing case apart in the message.
    EXPECT_EQ(Cli(args).Code, 2) << args.size();
  }
}

}  // namespace
