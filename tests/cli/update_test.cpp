// veltrane-cli update: a list written again with what was added below its
// folder, the stored digests of listed files kept without reading them, and
// missing or BAD files changing the list only when the user says so.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <optional>

#include "cli_fixture.h"
#include "list_fixture.h"
#include "unprivileged.h"

namespace {

using Update = CliTest;

// Creates a SHA-256 list, then adds 2013/b.txt and a new folder later/ holding c.txt, and removes
// notes.txt. The expected output starts with the list's path, names the new folder with a trailing
// slash before its file, and counts 3 new: b.txt, later/ and later/c.txt.
TEST_F(Update, AddsNewEntriesDropsMissingOnesAndKeepsThePreviousListAsTheBackup) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "SHA-256", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  WriteWholeFile(Disk.MakeFile("photos/2013/b.txt"), "new");
  WriteWholeFile(Disk.MakeFile("photos/later/c.txt"), "newer");
  // A listed file now missing; without --drop-missing the update would stop and leave the list as
  // it is, as MissingEntriesStopTheUpdateUnlessDroppedOrKept shows.
  std::filesystem::remove(folder + "/notes.txt");

  TRun updated = Cli({"update", "--drop-missing", list});
  EXPECT_EQ(updated.Code, 0) << updated.Err;
  EXPECT_EQ(updated.Out, list + "\nNEW " + folder + "/2013/b.txt\nNEW " + folder + "/later/\nNEW " + folder +
                             "/later/c.txt\nDROPPED " + folder +
                             "/notes.txt\n1 kept, 3 new, 0 renewed, 1 dropped, 0 unreadable\n");
  // The backup takes the name of the list with ".old" before ".foh", and holds the bytes the list
  // had before the update.
  EXPECT_EQ(ReadWholeFile(folder + "/photos.old.foh"), before);
  // --new also counts what lies on disk but is not listed, so "0 new" shows the update took in
  // everything; the 3 good are a.txt, b.txt and c.txt.
  TRun checked = Cli({"check", "--new", list});
  EXPECT_EQ(checked.Code, 0) << checked.Out;
  EXPECT_EQ(checked.Out, "3 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
}

// What an update finds on disk that it cannot take as listed, named in the
// words of a check; "$" stands for the folder. The list is written all the same.
struct TFoundCase {
  const char* Name;
  // Run on the folder after create and before the update, to put something unexpected where the
  // list names an entry.
  void (*Change)(const std::string& folder);
  // Inserted between "update" and the list's path, in this order.
  std::vector<std::string> Options;
  std::string Out;  // after the list's path
  // False for the FIFO cases, where the entry at notes.txt is still no regular file after the
  // update.
  bool TrueAfter;   // check --new finds the written list true
};

// The listed file becomes a FIFO with the same name, which the update reports as no regular file,
// even under --verify.
void PutFifoAtNotes(const std::string& folder) {
  std::filesystem::remove(folder + "/notes.txt");
  ::mkfifo((folder + "/notes.txt").c_str(), 0644);
}

// The listed folder 2013 becomes a regular file of the same name, so its listed a.txt can no
// longer be under it.
void PutFileAtFolder(const std::string& folder) {
  std::filesystem::remove_all(folder + "/2013");
  WriteWholeFile(folder + "/2013", "now a file");
}

// The listed file becomes a folder with one file inside; the folder and that file are both
// reported NEW.
void PutFolderAtNotes(const std::string& folder) {
  std::filesystem::remove(folder + "/notes.txt");
  std::filesystem::create_directory(folder + "/notes.txt");
  WriteWholeFile(folder + "/notes.txt/inside.txt", "in");
}

// The link's relative target "2013" resolves from the link's own folder to folder/2013. The
// expected output names only notes.txt/ as new, not the a.txt reached through the link.
void PutFolderLinkAtNotes(const std::string& folder) {
  std::filesystem::remove(folder + "/notes.txt");
  std::filesystem::create_directory_symlink("2013", folder + "/notes.txt");
}

const std::string Unreadable =
    "UNREADABLE $/notes.txt (it is no regular file)\n"
    "1 kept, 0 new, 0 renewed, 0 dropped, 1 unreadable\n";
// The file now at 2013 is new and has no trailing slash, while the listed folder is REPLACED. The
// output is the same with --keep-missing, so a.txt is not counted as missing.
const std::string FolderReplaced =
    "NEW $/2013\nREPLACED $/2013/ (no folder is there)\n"
    "1 kept, 1 new, 0 renewed, 0 dropped, 0 unreadable, 1 replaced\n";

const TFoundCase FoundCases[] = {
    {"FifoAtAListedFile", PutFifoAtNotes, {}, Unreadable, false},
    {"FifoUnderVerify", PutFifoAtNotes, {"--verify"}, Unreadable, false},
    {"FolderReplacedByAFile", PutFileAtFolder, {}, FolderReplaced, true},
    {"FolderReplacedByAFileKeepingMissing", PutFileAtFolder, {"--keep-missing"}, FolderReplaced, true},
    {"FileReplacedByAFolder",
     PutFolderAtNotes,
     {},
     "NEW $/notes.txt/\nNEW $/notes.txt/inside.txt\nREPLACED $/notes.txt (a folder is there)\n"
     "1 kept, 2 new, 0 renewed, 0 dropped, 0 unreadable, 1 replaced\n",
     true},
    {"FileReplacedByALinkToAFolder",
     PutFolderLinkAtNotes,
     {"--drop-missing"},
     "NEW $/notes.txt/\nREPLACED $/notes.txt (a folder is there)\n"
     "1 kept, 1 new, 0 renewed, 0 dropped, 0 unreadable, 1 replaced\n",
     true},
};

class UpdateFinds : public CliTest, public testing::WithParamInterface<TFoundCase> {};

TEST_P(UpdateFinds, NamesWhatItCouldNotTakeAsListedAndExitsWithOne) {
  const TFoundCase& c = GetParam();
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  c.Change(folder);
  std::vector<std::string> args{"update"};
  args.insert(args.end(), c.Options.begin(), c.Options.end());
  args.push_back(list);
  TRun updated = Cli(args);
  std::string expected = list + "\n" + c.Out;
  // Each "$" is swapped for the folder's absolute path, searching again from the start after each
  // swap.
  for (std::size_t at; (at = expected.find('$')) != std::string::npos;) expected.replace(at, 1, folder);
  EXPECT_EQ(updated.Out, expected);
  // Exit code 1 even though the list is written, as the next check on the backup shows.
  EXPECT_EQ(updated.Code, 1) << updated.Err;
  EXPECT_TRUE(std::filesystem::exists(folder + "/photos.old.foh")) << "written all the same";
  if (c.TrueAfter) {
    EXPECT_EQ(Cli({"check", "--new", list}).Code, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Disk, UpdateFinds, testing::ValuesIn(FoundCases),
                         [](const testing::TestParamInfo<TFoundCase>& info) { return info.param.Name; });

// Permission bits hold only for an unprivileged user: a listed file it cannot
// open, a listed folder and a new one it cannot list.
TEST_F(Update, NamesWhatPermissionsKeepItFromReading) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  WriteWholeFile(Disk.MakeFile("photos/closed/c.txt"), "c");
  // The folder stays open to all so that the unprivileged child can write the new list and its
  // backup there.
  std::filesystem::permissions(folder, std::filesystem::perms::all);  // the child writes the list
  for (const char* closed : {"/notes.txt", "/2013", "/closed"}) {
    // With no permission bits left, notes.txt cannot be opened and neither 2013 nor closed can be
    // listed.
    std::filesystem::permissions(folder + closed, std::filesystem::perms::none);
  }
  // Returns no value when no unprivileged user is available. Otherwise it returns the exit code,
  // standard output and standard error joined, so one comparison covers all three.
  std::optional<std::string> seen = RunUnprivileged(Disk.Path(), [&] {
    TRun updated = Cli({"update", list});
    return std::to_string(updated.Code) + "\n" + updated.Out + updated.Err;
  });
  if (!seen) GTEST_SKIP() << NoUnprivilegedUser;
  // 2013/ and its listed a.txt are both unreadable, and closed/ is new but unreadable as well, so
  // nothing is kept: 4 unreadable in all.
  EXPECT_EQ(*seen, "1\n" + list + "\nNEW " + folder + "/closed/\nUNREADABLE " + folder +
                       "/2013/ (Permission denied)\nUNREADABLE " + folder + "/2013/a.txt (Permission denied)\n" +
                       "UNREADABLE " + folder + "/notes.txt (Permission denied)\nUNREADABLE " + folder +
                       "/closed/\n0 kept, 1 new, 0 renewed, 0 dropped, 4 unreadable\n");
}

// A hand-made list may name a file twice, or itself.
TEST_F(Update, NamesAFileListedTwiceAndWritesItOnce) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  // Everything from the first entry line on, that is, the created list without its header.
  std::string body = ReadWholeFile(list).substr(ReadWholeFile(list).find("000 "));
  // The text after the last "\r\n" that is followed by "1", which is the notes.txt entry line.
  std::string notes = body.substr(body.rfind("\r\n1") + 2);  // the last line, notes.txt
  // The header claims 3 files while notes.txt appears twice among them.
  std::string twice = PutList("photos/twice.foh", FohList({.Folds = "1", .Files = "3"}, body + notes));
  TRun updated = Cli({"update", twice});
  EXPECT_EQ(updated.Code, 1) << updated.Err;
  EXPECT_EQ(updated.Out, twice + "\nDUPLICATE " + folder +
                             "/notes.txt\n2 kept, 0 new, 0 renewed, 0 dropped, 0 unreadable, 1 listed twice\n");
  // The written list holds notes.txt once, so a check finds only the two real files.
  EXPECT_EQ(Cli({"check", twice}).Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");

  // An entry naming the list file itself, with zeroed fields.
  std::string itself = PutList(
      "photos/itself.foh",
      FohList({.Folds = "1", .Files = "3"}, body + "1010000000000000000" + std::string(32, '0') + " \\itself.foh\r\n"));
  std::string before = ReadWholeFile(itself);
  TRun refused = Cli({"update", itself});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Err, "veltrane-cli update: '" + itself +
                             "' lists itself or its backup as an entry, which no save can keep true; it is left as "
                             "it is\n");
  // A refused update leaves the list byte for byte as it was and writes no backup.
  EXPECT_EQ(ReadWholeFile(itself), before);
  EXPECT_FALSE(std::filesystem::exists(folder + "/itself.old.foh"));
}

TEST_F(Update, ListedFilesKeepTheirStoredDigestsWithoutBeingRead) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  // ChangeFile keeps the length, so the size stored in the list still matches.
  ChangeFile(folder + "/2013/a.txt", "abd");  // same size: only reading it would tell
  // A plain update does not read listed files, so the old digest is written again unchanged.
  ASSERT_EQ(Cli({"update", list}).Code, 0);
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1);
  // The list written again is younger than the file's hour ahead.
  EXPECT_EQ(checked.Out, "BAD " + folder +
                             "/2013/a.txt (modified since the list was made)\n1 good, 1 bad (1 modified, 0 possibly "
                             "corrupted), 0 missing, 0 unreadable, 0 unchecked\n");
}

TEST_F(Update, MissingEntriesStopTheUpdateUnlessDroppedOrKept) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  // Removing the folder makes both the folder entry and its a.txt missing, hence the count of 2.
  std::filesystem::remove_all(folder + "/2013");

  TRun refused = Cli({"update", list});
  EXPECT_EQ(refused.Code, 1);
  // The MISSING lines come without the list's path line, because nothing is written.
  EXPECT_EQ(refused.Out, "MISSING " + folder + "/2013/\nMISSING " + folder + "/2013/a.txt\n");
  EXPECT_EQ(refused.Err, "veltrane-cli update: 2 listed entries are missing; '" + list +
                             "' is left as it is (--drop-missing drops them, --keep-missing keeps them)\n");
  EXPECT_EQ(ReadWholeFile(list), before);
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos.old.foh"));

  TRun kept = Cli({"update", "--keep-missing", list});
  EXPECT_EQ(kept.Code, 0) << kept.Err;
  // --keep-missing writes the missing entries back into the list, so a later check still reports
  // them.
  EXPECT_EQ(Cli({"check", list}).Out, "MISSING " + folder + "/2013/\nMISSING " + folder +
                                          "/2013/a.txt\n1 good, 0 bad, 2 missing, 0 unreadable, 0 unchecked\n");
}

TEST_F(Update, VerifyRefusesToWriteOverABadFileUnlessForced) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "SHA-1", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  // Different content: only reading the file, which --verify does, reveals it.
  WriteWholeFile(folder + "/notes.txt", "b");

  TRun refused = Cli({"update", "--verify", list});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, "BAD " + folder + "/notes.txt\n");
  EXPECT_EQ(ReadWholeFile(list), before);

  // --force writes the digest of the current content, reported as RENEWED, so the following check
  // passes.
  TRun forced = Cli({"update", "--verify", "--force", list});
  EXPECT_EQ(forced.Code, 0) << forced.Err;
  EXPECT_EQ(forced.Out,
            list + "\nRENEWED " + folder + "/notes.txt\n1 kept, 0 new, 1 renewed, 0 dropped, 0 unreadable\n");
  EXPECT_EQ(Cli({"check", list}).Code, 0);
}

// The readers are chosen as for create and check: a verify with two readers
// finds the same BAD file, and a number of jobs that is none is refused.
TEST_F(Update, TakesTheJobsOfCreateAndCheck) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "--jobs", "2", "-a", "MD5", folder}).Code, 0);
  WriteWholeFile(folder + "/notes.txt", "b");
  // Verifying with two jobs reports the same single BAD file as with one.
  TRun refused = Cli({"update", "--verify", "--jobs", "2", list});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, "BAD " + folder + "/notes.txt\n");
  TRun none = Cli({"update", "--jobs", "0", list});
  EXPECT_EQ(none.Code, 2);
  // Only the start of the message is matched; the upper limit it names is not fixed by this test.
  EXPECT_NE(none.Err.find("veltrane-cli update: --jobs takes a number from 1 to "), std::string::npos) << none.Err;
}

TEST_F(Update, WritesTheListItIsGivenUnderItsOwnName) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  // Renamed so that the list's name and the folder's name no longer agree.
  std::filesystem::rename(folder + "/photos.foh", folder + "/album.foh");
  WriteWholeFile(Disk.MakeFile("photos/b.txt"), "b");
  std::string list = folder + "/album.foh";
  ASSERT_EQ(Cli({"update", list}).Code, 0);
  // The backup follows the given name, and no list under the folder's name is made.
  EXPECT_TRUE(std::filesystem::exists(folder + "/album.old.foh"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos.foh"));
  EXPECT_EQ(Cli({"check", "--new", list}).Code, 0);
}

TEST_F(Update, TakesOnlyFohLists) {
  std::string folder = Photos();
  std::string sums = PutList("photos/SHA256SUMS", Shell(folder, "sha256sum notes.txt"));
  std::string legacy =
      PutList("photos/old.hsh", HshList("MD5", 0, 1, {"$D:\\data", "0CC175B9C0F1B6A831C399E269772661 *notes.txt"}));
  // Both a checksum list and a legacy .hsh list are refused with exit code 2 and the same wording.
  for (const std::string& list : {sums, legacy}) {
    TRun refused = Cli({"update", list});
    EXPECT_EQ(refused.Code, 2) << list;
    EXPECT_EQ(refused.Err, "veltrane-cli update: '" + list + "' is no .foh hash list\n");
  }
}

}  // namespace
