// veltrane-cli update: a list written again with what was added below its
// folder, the stored digests of listed files kept without reading them, and
// missing or BAD files changing the list only when the user says so.

#include <gtest/gtest.h>

#include <filesystem>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

using Update = CliTest;

TEST_F(Update, AddsNewEntriesDropsMissingOnesAndKeepsThePreviousListAsTheBackup) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "SHA-256", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  WriteWholeFile(Disk.MakeFile("photos/2013/b.txt"), "new");
  WriteWholeFile(Disk.MakeFile("photos/later/c.txt"), "newer");
  std::filesystem::remove(folder + "/notes.txt");

  TRun updated = Cli({"update", "--drop-missing", list});
  EXPECT_EQ(updated.Code, 0) << updated.Err;
  EXPECT_EQ(updated.Out, list + "\nNEW " + folder + "/2013/b.txt\nNEW " + folder + "/later/\nNEW " + folder +
                             "/later/c.txt\nDROPPED " + folder +
                             "/notes.txt\n1 kept, 3 new, 0 renewed, 1 dropped, 0 unreadable\n");
  EXPECT_EQ(ReadWholeFile(folder + "/photos.old.foh"), before);
  TRun checked = Cli({"check", "--new", list});
  EXPECT_EQ(checked.Code, 0) << checked.Out;
  EXPECT_EQ(checked.Out, "3 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
}

TEST_F(Update, AListedFileThatBecameAFolderGoesAndTheFolderComesWithWhatItHolds) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::filesystem::remove(folder + "/notes.txt");
  WriteWholeFile(Disk.MakeFile("photos/notes.txt/inside.txt"), "in");
  TRun updated = Cli({"update", "--drop-missing", list});
  EXPECT_EQ(updated.Out, list + "\nNEW " + folder + "/notes.txt/\nNEW " + folder + "/notes.txt/inside.txt\nDROPPED " +
                             folder + "/notes.txt\n1 kept, 2 new, 0 renewed, 1 dropped, 0 unreadable\n");
  EXPECT_EQ(Cli({"check", "--new", list}).Code, 0);
}

TEST_F(Update, ListedFilesKeepTheirStoredDigestsWithoutBeingRead) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  WriteWholeFile(folder + "/2013/a.txt", "abd");  // same size: only reading it would tell
  ASSERT_EQ(Cli({"update", list}).Code, 0);
  TRun checked = Cli({"check", list});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "BAD " + folder + "/2013/a.txt\n1 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked\n");
}

TEST_F(Update, MissingEntriesStopTheUpdateUnlessDroppedOrKept) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  std::filesystem::remove_all(folder + "/2013");

  TRun refused = Cli({"update", list});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, "MISSING " + folder + "/2013/\nMISSING " + folder + "/2013/a.txt\n");
  EXPECT_EQ(refused.Err, "veltrane-cli update: 2 listed entries are missing; '" + list +
                             "' is left as it is (--drop-missing drops them, --keep-missing keeps them)\n");
  EXPECT_EQ(ReadWholeFile(list), before);
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos.old.foh"));

  TRun kept = Cli({"update", "--keep-missing", list});
  EXPECT_EQ(kept.Code, 0) << kept.Err;
  EXPECT_EQ(Cli({"check", list}).Out, "MISSING " + folder + "/2013/\nMISSING " + folder +
                                          "/2013/a.txt\n1 good, 0 bad, 2 missing, 0 unreadable, 0 unchecked\n");
}

TEST_F(Update, VerifyRefusesToWriteOverABadFileUnlessForced) {
  std::string folder = Photos();
  std::string list = folder + "/photos.foh";
  ASSERT_EQ(Cli({"create", "-a", "SHA-1", folder}).Code, 0);
  std::string before = ReadWholeFile(list);
  WriteWholeFile(folder + "/notes.txt", "b");

  TRun refused = Cli({"update", "--verify", list});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, "BAD " + folder + "/notes.txt\n");
  EXPECT_EQ(ReadWholeFile(list), before);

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
  TRun refused = Cli({"update", "--verify", "--jobs", "2", list});
  EXPECT_EQ(refused.Code, 1);
  EXPECT_EQ(refused.Out, "BAD " + folder + "/notes.txt\n");
  TRun none = Cli({"update", "--jobs", "0", list});
  EXPECT_EQ(none.Code, 2);
  EXPECT_NE(none.Err.find("veltrane-cli update: --jobs takes a number from 1 to "), std::string::npos) << none.Err;
}

TEST_F(Update, WritesTheListItIsGivenUnderItsOwnName) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  std::filesystem::rename(folder + "/photos.foh", folder + "/album.foh");
  WriteWholeFile(Disk.MakeFile("photos/b.txt"), "b");
  std::string list = folder + "/album.foh";
  ASSERT_EQ(Cli({"update", list}).Code, 0);
  EXPECT_TRUE(std::filesystem::exists(folder + "/album.old.foh"));
  EXPECT_FALSE(std::filesystem::exists(folder + "/photos.foh"));
  EXPECT_EQ(Cli({"check", "--new", list}).Code, 0);
}

TEST_F(Update, TakesOnlyFohLists) {
  std::string folder = Photos();
  std::string sums = PutList("photos/SHA256SUMS", Shell(folder, "sha256sum notes.txt"));
  std::string legacy =
      PutList("photos/old.hsh", HshList("MD5", 0, 1, {"$D:\\data", "0CC175B9C0F1B6A831C399E269772661 *notes.txt"}));
  for (const std::string& list : {sums, legacy}) {
    TRun refused = Cli({"update", list});
    EXPECT_EQ(refused.Code, 2) << list;
    EXPECT_EQ(refused.Err, "veltrane-cli update: '" + list + "' is no .foh hash list\n");
  }
}

}  // namespace
