// veltrane-cli create and check: lists written and read back, what each
// reports for files that are not as listed, and the exit codes.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "example_tree.h"
#include "hashlist/list_recognition.h"
#include "list_fixture.h"

namespace {

using CreateCheck = CliTest;

// Parameterized over the algorithm names create accepts for -a.
class RoundTrip : public CreateCheck, public testing::WithParamInterface<const char*> {};

TEST_P(RoundTrip, CreateThenCheckFindsEveryFileGood) {
  std::string folder = Photos();
  std::string single = PutList("single.bin", "single");
  // A folder gets its list inside itself, named after the folder, and a single file gets one
  // beside it with ".foh" added; 3 files are hashed: the two in photos and single.bin.
  TRun created = Cli({"create", "-a", GetParam(), folder, single});
  EXPECT_EQ(created.Code, 0) << created.Err;
  EXPECT_EQ(created.Out, folder + "/photos.foh\n" + single + ".foh\n" +
                             "2 lists written, 3 files hashed, 0 missing, 0 unreadable\n");
  EXPECT_EQ(created.Err, "");

  TRun checked = Cli({"check", folder + "/photos.foh"});
  EXPECT_EQ(checked.Code, 0) << checked.Err;
  EXPECT_EQ(checked.Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
  EXPECT_EQ(Cli({"check", single + ".foh"}).Code, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryAlgorithm, RoundTrip,
                         testing::Values("MD5", "Whirlpool", "Keccak256", "RipeMD160", "SHA-1", "SHA-256", "SHA-512",
                                         "BLAKE3", "XXH3-128"));

TEST_F(CreateCheck, CheckNamesModifiedAndDeletedFiles) {
  std::string folder = Photos();
  // "SHA1", without the hyphen, is accepted as well.
  ASSERT_EQ(Cli({"create", "-a", "SHA1", folder}).Code, 0);
  // ChangeFile keeps the size and dates the file an hour ahead, so it is reported as modified
  // since, not possibly corrupted.
  ChangeFile(folder + "/2013/a.txt", "abd");  // same size, other bytes
  std::remove((folder + "/notes.txt").c_str());
  TRun checked = Cli({"check", folder + "/photos.foh"});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "BAD " + folder + "/2013/a.txt (modified since the list was made)\nMISSING " + folder +
                             "/notes.txt\n0 good, 1 bad (1 modified, 0 possibly corrupted), 1 missing, 0 unreadable, "
                             "0 unchecked\n");
}

// The legacy list names folders in $D lines with backslash paths; the files are still found below
// the list's own folder. The dash-filled digest marks a file that had none when the list was made,
// so check reports it UNCHECKED and exits 1.
TEST_F(CreateCheck, CheckReadsLegacyListsAndNamesFilesWithoutADigest) {
  WriteWholeFile(Disk.MakeFile("old/a.txt"), "abc");
  WriteWholeFile(Disk.MakeFile("old/sub/b.txt"), "");
  std::string list = PutList("old/legacy.hsh", HshList("MD5", 1, 2,
                                                       {"$D:\\data", std::string(DigestOfAbc) + " *a.txt",
                                                        "$D:\\data\\sub", "-----------unreadable----------- *b.txt"}));
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1) << checked.Err;
  EXPECT_EQ(checked.Out,
            "UNCHECKED " + Disk.At("old/sub/b.txt") + "\n1 good, 0 bad, 0 missing, 0 unreadable, 1 unchecked\n");
}

// A list check must refuse: its header and body, and the exact standard error expected, where '@'
// stands for the scratch folder.
struct TRefusal {
  const char* Name;
  TFohHeader Header;
  std::vector<std::string> Body;
  const char* Err;
};

std::ostream& operator<<(std::ostream& out, const TRefusal& c) { return out << c.Name; }

class RefusedLists : public CreateCheck, public testing::WithParamInterface<TRefusal> {};

// Only the first '@' is replaced; the standard error is compared in full, wording as printed.
TEST_P(RefusedLists, EndCheckWithTheReasonAndStatus2) {
  std::string list = PutList("refused/refused.foh", FohList(GetParam().Header, CrLfLines(GetParam().Body)));
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 2);
  EXPECT_EQ(checked.Out, "");
  std::string err = GetParam().Err;
  if (std::size_t at = err.find('@'); at != std::string::npos) err.replace(at, 1, Disk.Path());
  EXPECT_EQ(checked.Err, err);
}

// Four refusals: a self digest that does not match the list, an algorithm not known, one no longer
// supported, and a file count that is not an integer.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusedLists,
    testing::Values(TRefusal{"corrupted",
                             {.SelfDigest = std::string(32, '0')},
                             {"000 \\x"},
                             "Warning: Hash file is corrupted, can't load in.\n"},
                    TRefusal{"unknown",
                             {.Algorithm = "CRC32"},
                             {"000 \\x"},
                             "Information: The algorithm is unknow. Can't load this hash file.\n"},
                    TRefusal{"abandoned",
                             {.Algorithm = "SHA384"},
                             {"000 \\x"},
                             "Information: The algorithm, 'SHA-384', is abandoned. Can't load this hash file.\n"},
                    TRefusal{"unreadable_count",
                             {.Files = "many"},
                             {"000 \\x"},
                             "Error: 'many' is not a valid integer value in \"@/refused/refused.foh\"\n"}),
    [](const auto& info) { return std::string(info.param.Name); });

// A file with no checksum line is refused with status 2; a path that cannot be read gives the
// system's reason, for a missing file and for a folder.
TEST_F(CreateCheck, CheckRefusesWhatIsNoListAndSaysWhyItCannotReadOne) {
  TRun checked = Cli({"check", PutList("plain.txt", "plain")});
  EXPECT_EQ(checked.Code, 2);
  EXPECT_NE(checked.Err.find("no properly formatted checksum line"), std::string::npos) << checked.Err;
  for (const auto& [path, reason] : std::vector<std::pair<std::string, std::string>>{
           {Disk.At("gone.foh"), "No such file or directory"}, {Disk.MakeFolder("folder.foh"), "Is a directory"}}) {
    TRun unread = Cli({"check", path});
    EXPECT_EQ(unread.Code, 2);
    EXPECT_EQ(unread.Err, "veltrane-cli check: cannot read '" + path + "': " + reason + "\n");
  }
}

// -a comes before the help option, so help is answered even alongside other arguments; after "--",
// "--help" is only a path, one that does not exist, so digest exits 1.
TEST_F(CreateCheck, EverySubcommandAnswersHelpWithItsUsage) {
  for (const char* command : {"digest", "create", "check"}) {
    for (const char* help : {"--help", "-h"}) {
      TRun run = Cli({command, "-a", "MD5", help});
      EXPECT_EQ(run.Code, 0) << command;
      EXPECT_TRUE(run.Out.starts_with(std::string("usage: veltrane-cli ") + command + " ")) << run.Out;
      EXPECT_EQ(run.Err, "");
    }
  }
  // After "--" it is a path like any other.
  EXPECT_EQ(Cli({"digest", "-a", "MD5", "--", "--help"}).Code, 1);
}

// Covers -a left out of create and digest, and -a given last with no value.
TEST_F(CreateCheck, AMissingAlgorithmIsNamed) {
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"create", "/tmp"}, {"create", "/tmp", "-a"}, {"digest", "/tmp"}}) {
    TRun run = Cli(args);
    EXPECT_EQ(run.Code, 2);
    EXPECT_TRUE(run.Err.starts_with("veltrane-cli " + args[0] + ": -a ALGO is missing\nusage: ")) << run.Err;
  }
}

TEST_F(CreateCheck, BrokenListStructureIsRefusedWithItsAssertion) {
  // The self digest matches, but a list never starts with a file at depth 2.
  std::string list = PutList("broken/broken.foh", FohList({}, CrLfLines({"200 \\x"})));
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 2) << "a refused list";
  // The exact assertion text is expected on standard error, with status 2.
  EXPECT_EQ(checked.Err, "Assertion failure (Unit2, line 907)\n");
}

// The socket cannot be hashed, so it is reported UNREADABLE and counted; the path that does not
// exist goes only to standard error, not into the "0 missing" count, and the run exits 1.
TEST_F(CreateCheck, CreateNamesWhatItCouldNotDigest) {
  std::string folder = Photos();
  Disk.MakeSocket("photos/socket");
  std::string missing = Disk.At("nowhere");
  TRun created = Cli({"create", "-a", "MD5", folder, missing});
  EXPECT_EQ(created.Code, 1);
  EXPECT_EQ(created.Out, folder + "/photos.foh\nUNREADABLE " + folder +
                             "/socket\n1 list written, 2 files hashed, 0 missing, 1 unreadable\n");
  EXPECT_EQ(created.Err, "Infomation: '" + missing + "' can't load!\n");
}

// A hash list given to create is left out, and named, as nothing asked for goes undone silently.
TEST_F(CreateCheck, CreateLeavesHashListsOutAndNamesThem) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::string leftOut = "veltrane-cli create: left out " + folder +
                        "/photos.foh: it is a hash list; veltrane-cli "
                        "check checks it\n";
  // The list is named with its folder: the list is left out with exit 1, while the folder is
  // listed again and the earlier list saved as photos.old.foh.
  TRun again = Cli({"create", "-a", "MD5", folder + "/photos.foh", folder});
  EXPECT_EQ(again.Code, 1);
  EXPECT_EQ(again.Err, leftOut);
  EXPECT_EQ(again.Out, folder + "/photos.foh\n1 list written, 2 files hashed, 0 missing, 0 unreadable\n");
  EXPECT_TRUE(IsHashListFile(folder + "/photos.old.foh")) << "the earlier list is kept as the backup";

  // With only the list given, nothing remains to hash, so a second message follows the left-out
  // one.
  TRun onlyList = Cli({"create", "-a", "MD5", folder + "/photos.foh"});
  EXPECT_EQ(onlyList.Code, 1);
  EXPECT_EQ(onlyList.Err, leftOut + "Infomation: No files or folds will calculate!\n");
}

// A folder stands where create would write photos.foh; it is left untouched (MakeFile's 4 bytes
// read back as "xxxx"), no list is written and the exit is 1.
TEST_F(CreateCheck, CreateLeavesAFolderAtTheListsNameAlone) {
  std::string folder = Photos();
  Disk.MakeFile("photos/photos.foh/mine.txt", 4);
  TRun created = Cli({"create", "-a", "MD5", folder});
  EXPECT_EQ(created.Code, 1);
  EXPECT_EQ(created.Out, "0 lists written, 0 files hashed, 0 missing, 0 unreadable\n");
  EXPECT_EQ(created.Err, "Warning: '" + folder + "/photos.foh' is left as it is: it is a folder. No list was saved.\n");
  EXPECT_EQ(ReadWholeFile(folder + "/photos.foh/mine.txt"), "xxxx");
}

// A second value is refused rather than taken in place of the first, and
// nothing is written.
TEST_F(CreateCheck, AnOptionGivenTwiceIsRefusedBeforeAnythingIsDone) {
  // A list is made first so that a later write to it would show up against `before`.
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::string list = folder + "/photos.foh";
  std::string before = ReadWholeFile(list);
  struct TCase {
    std::vector<std::string> Args;
    std::string Option;
  };
  for (const TCase& c : std::vector<TCase>{
           {{"create", "-a", "MD5", "--algorithm", "SHA-256", folder}, "-a"},
           {{"check", "--report", Disk.At("one.csv"), "--report", Disk.At("two.csv"), list}, "--report"},
           {{"check", "--report", Disk.At("one.csv"), "--report-format", "csv", "--report-format", "json", list},
            "--report-format"},
           {{"digest", "-a", "MD5", "-a", "MD5", list}, "-a"},
       }) {
    TRun run = Cli(c.Args);
    EXPECT_EQ(run.Code, 2) << c.Option;
    EXPECT_EQ(run.Out, "");
    EXPECT_TRUE(
        run.Err.starts_with("veltrane-cli " + c.Args[0] + ": " + c.Option + " is given more than once\nusage: "))
        << run.Err;
  }
  // Neither the list nor any report file changed or appeared, showing every refusal came before
  // any work.
  EXPECT_EQ(ReadWholeFile(list), before);
  EXPECT_FALSE(std::filesystem::exists(Disk.At("one.csv")));
  EXPECT_FALSE(std::filesystem::exists(Disk.At("two.csv")));
}

// A link to a file is read where it points; --verbose names each one that
// leads out of the list's folder, and only those.
TEST_F(CreateCheck, VerboseNamesLinksReadOutsideTheListsFolder) {
  // far points outside the photos folder, near to notes.txt inside it; create, check and update
  // --verify must name only far, with its resolved target.
  std::string folder = Photos();
  WriteWholeFile(Disk.MakeFile("outside/far.txt"), "far");
  std::string far = Disk.MakeLink("photos/far", Disk.At("outside/far.txt"));
  Disk.MakeLink("photos/near", folder + "/notes.txt");
  std::string named = ": " + far + ": a link read where it points, outside the list's folder: " +
                      std::filesystem::canonical(Disk.At("outside/far.txt")).string() + "\n";
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"create", "--verbose", "-a", "MD5", folder},
                                             {"check", "--verbose", folder + "/photos.foh"},
                                             {"update", "--verify", "--verbose", folder + "/photos.foh"}}) {
    TRun run = Cli(args);
    EXPECT_EQ(run.Code, 0) << args[0] << ": " << run.Err;
    EXPECT_NE(run.Err.find(named), std::string::npos) << args[0] << ": " << run.Err;
    EXPECT_EQ(run.Err.find("near"), std::string::npos) << args[0] << ": " << run.Err;
  }
  // Without --verbose, check writes nothing to standard error for the same links.
  EXPECT_EQ(Cli({"check", folder + "/photos.foh"}).Err, "") << "named only under --verbose";
}

class UsageErrors : public CreateCheck, public testing::WithParamInterface<std::vector<std::string>> {};

// Each malformed command line exits 2 with usage text on standard error and nothing on standard
// output.
TEST_P(UsageErrors, ExitWith2) {
  TRun run = Cli(GetParam());
  EXPECT_EQ(run.Code, 2);
  EXPECT_NE(run.Err.find("usage: veltrane-cli"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out, "");
}

// No -a, no path, an algorithm create does not accept, no list, two lists, an option check does
// not take, and --new given to create.
INSTANTIATE_TEST_SUITE_P(Arguments, UsageErrors,
                         testing::Values(std::vector<std::string>{"create", "/tmp"},
                                         std::vector<std::string>{"create", "-a", "MD5"},
                                         std::vector<std::string>{"create", "-a", "CRC32", "/tmp"},
                                         std::vector<std::string>{"check"},
                                         std::vector<std::string>{"check", "a.foh", "b.foh"},
                                         std::vector<std::string>{"check", "--format", "sum", "a.foh"},
                                         std::vector<std::string>{"create", "--new", "-a", "MD5", "/tmp"}));

// Without the terminal flag standard error stays empty; with it a progress line redrawn with "\r"
// appears, and the last four characters return to the line's start and erase it (the ANSI
// erase-to-end-of-line sequence).
TEST_F(CreateCheck, ProgressLineOnlyOnATerminal) {
  std::string folder = Photos();
  TRun quiet = Cli({"create", "-a", "MD5", folder});
  EXPECT_EQ(quiet.Err, "");
  TRun watched = Cli({"create", "-a", "MD5", folder}, true);
  EXPECT_EQ(watched.Code, 0);
  EXPECT_NE(watched.Err.find("\r"), std::string::npos);
  EXPECT_NE(watched.Err.find(" files"), std::string::npos);
  EXPECT_EQ(watched.Err.substr(watched.Err.size() - 4), "\r\x1b[K") << "the line is cleared at the end";
}

}  // namespace
