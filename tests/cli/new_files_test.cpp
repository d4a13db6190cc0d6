// veltrane-cli check --new: what was added below a list's folder since the
// list was made, found with the scan rules of a calculation.

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

using NewFiles = CliTest;

TEST_F(NewFiles, NamesAddedFilesFoldersAndLinksToFoldersWithoutEnteringThem) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "SHA-256", folder}).Code, 0);
  ASSERT_EQ(Cli({"create", "-a", "SHA-256", folder}).Code, 0) << "leaves the backup photos.old.foh beside the list";
  WriteWholeFile(Disk.MakeFile("photos/2013/added.txt"), "new");
  Disk.MakeFolder("photos/empty");
  // elsewhere is a link to a folder outside photos. It is named as new but not followed, so
  // inside.txt never shows.
  Disk.MakeLink("photos/elsewhere", Disk.MakeFolder("outside"));
  WriteWholeFile(Disk.MakeFile("outside/inside.txt"), "not below the list");
  PutList("photos/2013/copy.foh",
          ReadWholeFile(folder + "/photos.foh"));  // lists are left out, as a calculation leaves them
  WriteWholeFile(Disk.MakeFile("photos/.veltrane-0123456789ABCDEF.tmp"), "what a cut-off save left");

  // Three new entries make the check exit 1 although every listed file is good. New folders end in
  // a slash, and all new lines come before the summary.
  TRun checked = Cli({"check", "--new", folder + "/photos.foh"});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "NEW " + folder + "/2013/added.txt\nNEW " + folder + "/elsewhere/\nNEW " + folder +
                             "/empty/\n2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 3 new\n");
  // A file that merely has the name of a save's temporary file is left out, and named.
  EXPECT_EQ(checked.Err, "Warning: These entries are left out of '" + folder +
                             "/photos.foh': their names are kept for the list, its backup and the temporary files of "
                             "its saves, but they hold no list of this program.\\n" +
                             folder + "/.veltrane-0123456789ABCDEF.tmp\n");

  TRun without = Cli({"check", folder + "/photos.foh"});
  EXPECT_EQ(without.Code, 0) << "without --new nothing changes";
  EXPECT_EQ(without.Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
}

TEST_F(NewFiles, ANewFolderIsNamedWithEverythingInIt) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  // Writing b.txt makes the folder 2014 as well. Both are new, and the folder comes first.
  WriteWholeFile(Disk.MakeFile("photos/2014/b.txt"), "b");
  TRun checked = Cli({"check", "--new", folder + "/photos.foh"});
  EXPECT_EQ(checked.Out, "NEW " + folder + "/2014/\nNEW " + folder +
                             "/2014/b.txt\n2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 2 new\n");
}

// The walk gathers each folder as it finishes it; what it names still comes in
// the list's order, folders first and names compared naturally, each folder
// followed by what it holds.
TEST_F(NewFiles, NestedNewEntriesComeInTheListsOrder) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder}).Code, 0);
  // b2 and b10 test natural order, where 2 comes before 10. B1 lands before b2, so case does not
  // lead the order.
  for (const char* file : {"c.txt", "b10/x.txt", "b2/w.txt", "b2/y/z.txt", "2013/d.txt"}) {
    WriteWholeFile(Disk.MakeFile(std::string("photos/") + file), file);
  }
  Disk.MakeFolder("photos/B1");
  TRun checked = Cli({"check", "--new", folder + "/photos.foh"});
  std::string expected;
  for (const char* entry : {"2013/d.txt", "B1/", "b2/", "b2/y/", "b2/y/z.txt", "b2/w.txt", "b10/", "b10/x.txt", "c.txt"}) {
    expected += "NEW " + folder + "/" + entry + "\n";
  }
  EXPECT_EQ(checked.Out, expected + "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 9 new\n");
}

TEST_F(NewFiles, NothingNewIsASuccessAndASingleFileListHasNoFolderToWalk) {
  std::string folder = Photos();
  // Create is given the folder and notes.txt at once and writes a folder list and a single-file
  // list. The single-file list reports 0 new, as it has no folder to walk.
  ASSERT_EQ(Cli({"create", "-a", "MD5", folder, folder + "/notes.txt"}).Code, 0);
  TRun checked = Cli({"check", "--new", folder + "/photos.foh"});
  EXPECT_EQ(checked.Code, 0) << checked.Out;
  EXPECT_EQ(checked.Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
  TRun single = Cli({"check", "--new", folder + "/notes.txt.foh"});
  EXPECT_EQ(single.Code, 0) << single.Out;
  EXPECT_EQ(single.Out, "1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
}

TEST_F(NewFiles, AChecksumListHoldsTheFoldersItsNamesLeadThroughButNotItself) {
  std::string folder = Photos();
  // A sha256sum list naming only 2013/a.txt holds the folder 2013. So the empty folder inside it
  // is new, notes.txt is new, and SHA256SUMS itself is not named.
  PutList("photos/SHA256SUMS", Shell(folder, "sha256sum 2013/a.txt"));
  Disk.MakeFolder("photos/2013/empty");
  TRun checked = Cli({"check", "--new", folder + "/SHA256SUMS"});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "NEW " + folder + "/2013/empty/\nNEW " + folder +
                             "/notes.txt\n1 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 2 new\n");
}

// What the walk cannot reach is said, and fails the check, as it fails a create.
TEST_F(NewFiles, ATreeTooDeepToWalkIsNamedAndFailsTheCheck) {
  std::string top = Disk.MakeDeepTree("deep", 257, 1);
  TRun created = Cli({"create", "-a", "MD5", top});
  ASSERT_EQ(created.Code, 1);
  // The Information message of create runs to the end of its standard error. The check must write
  // exactly that text, and it counts 255 good files.
  std::string tooDeep = created.Err.substr(created.Err.find("Information: '"));
  ASSERT_NE(tooDeep.find("lies 255 folders deep; what it holds was not added."), std::string::npos) << created.Err;
  TRun checked = Cli({"check", "--new", top + "/deep.foh"});
  EXPECT_EQ(checked.Code, 1);
  EXPECT_EQ(checked.Out, "255 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
  EXPECT_EQ(checked.Err, tooDeep);
}

TEST_F(NewFiles, ALegacyListIsWalkedFromItsFolder) {
  WriteWholeFile(Disk.MakeFile("old/a.txt"), "abc");
  WriteWholeFile(Disk.MakeFile("old/sub/b.txt"), "");
  WriteWholeFile(Disk.MakeFile("old/sub/c.txt"), "added");
  // c.txt is on disk but not in the list, so it is the one new entry. The walk starts at the
  // folder holding legacy.hsh, which stands for data, with data\sub as its sub.
  std::string list = PutList("old/legacy.hsh", HshList("MD5", 1, 2,
                                                       {"$D:\\data", "900150983CD24FB0D6963F7D28E17F72 *a.txt",
                                                        "$D:\\data\\sub", "D41D8CD98F00B204E9800998ECF8427E *b.txt"}));
  TRun checked = Cli({"check", "--new", list});
  EXPECT_EQ(checked.Out,
            "NEW " + Disk.At("old/sub/c.txt") + "\n2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 1 new\n");
}

}  // namespace
