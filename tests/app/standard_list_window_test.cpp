// Other tools' checksum lists coming into the empty window: recognised by name
// or by their BSD tag lines, loaded behind the precheck window as the checking
// list with the algorithm the list tells, or the one the user picks when it
// cannot tell, and checked with the usual marks.

#include <cstdlib>

#include "hashlist/list_file.h"
#include "window_fixture.h"

namespace {

// One case for each other tool's list format: the shell command that writes the list, the file
// name it is saved under, and the algorithm button that must end up both selected and down once
// the list is loaded.
struct TPeerList {
  const char* Name;
  const char* Command;  // run in the folder, writes the list of a.txt and b.txt
  const char* ListName;
  TAlgChoice Algorithm;  // none for CRC-32, which is checked with no button down
};

// Lets gtest name a failing case by its Name in its messages instead of dumping the struct's
// bytes.
void PrintTo(const TPeerList& list, std::ostream* out) { *out << list.Name; }

class TPeerListTest : public TWindowTest, public ::testing::WithParamInterface<TPeerList> {};

TEST_P(TPeerListTest, DroppedListIsCheckedWithMarksAndCounts) {
  const TPeerList& peer = GetParam();
  std::string folder = Disk.MakeFolder("files");
  WriteWholeFile(folder + "/a.txt", "kept");
  WriteWholeFile(folder + "/b.txt", "before");
  WriteWholeFile(folder + "/c.txt", "gone soon");
  std::string list = folder + "/" + peer.ListName;
  // The tool runs inside the folder, so the list names the files by their bare names, relative to
  // the list's own folder; the shell redirect saves the list there under ListName.
  std::string command = "cd '" + folder + "' && " + peer.Command + " a.txt b.txt c.txt > " + peer.ListName;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  // Same length as before on purpose, so a size check alone would pass b.txt.
  WriteWholeFile(folder + "/b.txt", "after!");
  std::remove((folder + "/c.txt").c_str());

  Drop({list});
  // The precheck window is shown exactly once. The files readout is counted from the list, so it
  // says 3 even though c.txt is already gone by then.
  EXPECT_EQ(Port.PrecheckShows, 1);
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Window.SelectedAlgButton(), peer.Algorithm);
  EXPECT_EQ(Window.DownAlgButton(), peer.Algorithm);
  EXPECT_EQ(Port.TreeColor, CheckGreen);
  EXPECT_EQ(Port.ReadOuts[roFiles], "3");
  EXPECT_TRUE(Port.Messages.empty());

  // The run must finish (vsEnd) and raise all three results on the filter bar: good, bad and
  // missing.
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Marks(Window.vst()), "files:0 a.txt:3 b.txt:4 c.txt:5");
  EXPECT_TRUE(HasResult(Port.FilterBar, ncGood) && HasResult(Port.FilterBar, ncBad) &&
              HasResult(Port.FilterBar, ncMiss));
}

// The name generator uses Name, so each case shows up in test output as, for example,
// Peers/TPeerListTest.DroppedListIsCheckedWithMarksAndCounts/Cksfv. Cksfv expects std::nullopt
// because its CRC-32 list leaves no algorithm button down.
INSTANTIATE_TEST_SUITE_P(Peers, TPeerListTest,
                         ::testing::Values(TPeerList{"Sha256sum", "sha256sum", "SHA256SUMS", abSHA256},
                                           // no name to go by: the BSD tag line tells
                                           TPeerList{"RhashBsd", "rhash --bsd --sha1", "hashes.txt", abSHA1},
                                           // by its header, the first column of two; one thread keeps the rows in order
                                           TPeerList{"Hashdeep", "hashdeep -j0 -l -c md5,sha1", "audit", abMD5},
                                           TPeerList{"Cksfv", "cksfv", "files.sfv", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.Name); });

// 128 digits may be SHA-512 or Whirlpool, and "CHECKSUMS" names neither.
std::string WriteUntoldList(TTempFolder& disk) {
  std::string folder = disk.MakeFolder("files");
  WriteWholeFile(folder + "/a.txt", "abc");
  std::string list = folder + "/CHECKSUMS";
  // The digest is 64 + 64 = 128 hex digits, so its length fits more than one algorithm, and the
  // file name gives no hint either.
  WriteWholeFile(list,
                 "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a"
                 "2192992a274fc1a836ba3c23a3feebbd454d4423643ce80e2a9ac94fa54ca49f  a.txt\n");
  return list;
}

// The scripted port answers the algorithm question with SHA-512. The test checks that the question
// is asked once, with its exact wording and exactly two choices, and that the picked algorithm
// becomes the selected button before the run marks a.txt.
TEST_F(TWindowTest, ListThatCannotTellAsksForTheAlgorithm) {
  std::string list = WriteUntoldList(Disk);
  Port.AlgorithmAnswers = {abSHA512};
  Drop({list});
  ASSERT_EQ(Port.AlgorithmQuestions.size(), 1u);
  EXPECT_EQ(Port.AlgorithmQuestions[0],
            "'CHECKSUMS' does not tell which algorithm made its digests. Which one was it?");
  EXPECT_EQ(Port.AlgorithmChoices[0], (std::vector<TAlgorithm>{abSHA512, abWhirlpool}))
      << "only the algorithms of 128-digit digests, the likelier first";
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA512);
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "files:0 a.txt:3");
}

// std::nullopt as the scripted answer stands for cancelling the question. The window must then
// stay blank, with an empty tree and no further message.
TEST_F(TWindowTest, CancelledAlgorithmQuestionLoadsNothing) {
  std::string list = WriteUntoldList(Disk);
  Port.AlgorithmAnswers = {std::nullopt};
  Drop({list});
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_TRUE(Port.Messages.empty());
}

TEST_F(TWindowTest, UnusableLinesAreToldOnceAndTheRestChecked) {
  std::string folder = Disk.MakeFolder("files");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/list.md5",
                 "900150983cd24fb0d6963f7d28e17f72  a.txt\nnot a line\n900150983cd24fb0d6963f7d28e17f72  ../up\n");
  Drop({folder + "/list.md5"});
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text,
            "2 lines of 'list.md5' will not be checked; line 2: improperly formatted checksum line");
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "files:0 a.txt:3");
}

// notes.txt holds text shaped a little like a BSD tag line, but its name does not mark it as a
// list, so it is digested (vkCalc). broken.md5 is named as a list but has no valid line, so it is
// refused and the window stays blank.
TEST_F(TWindowTest, FileThatIsNoChecksumListIsDigested) {
  std::string folder = Disk.MakeFolder("files");
  WriteWholeFile(folder + "/notes.txt", "MD5 is a digest (not a line) = of ours\n");
  WriteWholeFile(folder + "/broken.md5", "nothing to check here\n");
  Drop({folder + "/notes.txt"});
  EXPECT_EQ(Window.inKind(), vkCalc);

  // Clearing the loaded window asks a question; IDYES answers it. That question is the first
  // recorded message, which is why the refusal is expected at index 1.
  Port.Answers = {IDYES};
  Window.btnClearClick();
  Drop({folder + "/broken.md5"});
  EXPECT_EQ(Window.inKind(), vkblank) << "named as a list, refused as one";
  ASSERT_EQ(Port.Messages.size(), 2u);
  EXPECT_EQ(Port.Messages[1].Text,
            "'" + folder + "/broken.md5' can't be checked: no properly formatted checksum line found");
}

}  // namespace

namespace {

// A bag of a.txt and b.txt with a SHA-256 manifest, written by hand from RFC 8493.
std::string WriteBag(TTempFolder& disk) {
  // Builds the payload under data/ and the bagit.txt declaration, then runs sha256sum inside the
  // bag so the manifest names data/a.txt and data/b.txt. EXPECT_EQ is used instead of ASSERT_EQ
  // because gtest's ASSERT macros only compile in functions returning void.
  std::string bag = disk.MakeFolder("bag");
  WriteWholeFile(disk.MakeFile("bag/data/a.txt"), "kept");
  WriteWholeFile(disk.MakeFile("bag/data/b.txt"), "before");
  WriteWholeFile(bag + "/bagit.txt", "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n");
  std::string command = "cd '" + bag + "' && sha256sum data/a.txt data/b.txt > manifest-sha256.txt";
  EXPECT_EQ(std::system(command.c_str()), 0);
  return bag;
}

// Dropped on its own, the bag folder itself is taken as the list. The tree root is "bag", and
// b.txt, rewritten to the same 6-byte length, must get a different mark from a.txt.
TEST_F(TWindowTest, ABagDroppedAloneIsTheListToCheck) {
  std::string bag = WriteBag(Disk);
  WriteWholeFile(bag + "/data/b.txt", "after!");
  Drop({bag});
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA256);
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "bag:0 a.txt:3 b.txt:4");
}

// Next to any other path, the bag is not treated as a list and is simply one more folder to
// digest.
TEST_F(TWindowTest, ABagDroppedBesideAnotherPathIsOneMoreFolderToDigest) {
  std::string bag = WriteBag(Disk);
  Drop({bag, Disk.MakeFolder("other")});
  EXPECT_EQ(Window.inKind(), vkCalc);
}

// data/extra is in the payload but in no manifest. The bag is reported as invalid once, yet its
// listed files are still loaded for checking. Dropping the manifest file itself leads to the bag
// as well.
TEST_F(TWindowTest, AnInvalidBagIsToldOnceAndItsFilesAreChecked) {
  std::string bag = WriteBag(Disk);
  WriteWholeFile(bag + "/data/extra", "x");
  Drop({bag + "/manifest-sha256.txt"});
  EXPECT_EQ(Window.inKind(), vkCheck);
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text,
            "The bag 'bag' is not valid: data/extra is in the payload but not in manifest-sha256.txt");
}

struct TManifestsCase {
  const char* Name;
  const char* Manifests;  // commands run in the bag that write its other payload manifests
  const char* Marks;
  const char* Disagreeing;  // the manifest b.txt's details name; empty when it is good
};

void PrintTo(const TManifestsCase& c, std::ostream* out) { *out << c.Name; }

class TBagManifestsTest : public TWindowTest, public ::testing::WithParamInterface<TManifestsCase> {};

// The SHA-256 manifest is the one checked; the others are verified after it.
TEST_P(TBagManifestsTest, EveryPayloadManifestIsVerified) {
  const TManifestsCase& c = GetParam();
  std::string bag = WriteBag(Disk);
  std::string command = "cd '" + bag + "' && " + c.Manifests;
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Drop({bag});
  ASSERT_EQ(Window.SelectedAlgButton(), abSHA256);
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Marks(Window.vst()), c.Marks);
  // In tree order the nodes are bag, a.txt, b.txt, so two GetNext steps from the first node land
  // on b.txt. When b.txt has no details, nullptr is compared as "", which is what the good case
  // expects.
  const TTreeNode* b = Window.vst().GetNext(Window.vst().GetNext(Window.vst().GetFirst()));
  const TResultDetails* details = Window.vst().ResultDetailsOf(b);
  EXPECT_EQ(details ? details->Manifest : "", c.Disagreeing);
  EXPECT_EQ(HasResult(Port.FilterBar, ncBad), *c.Disagreeing != 0);
  EXPECT_TRUE(Port.Messages.empty());
}

// In the disagreeing cases, echo x piped through the digest tool yields a digest of other content.
// sed then replaces the tool's "-" (its name for stdin) with data/b.txt, giving b.txt a wrong
// line. The third case checks that the details name the manifest that actually disagrees, not
// simply the second one.
INSTANTIATE_TEST_SUITE_P(
    Bag, TBagManifestsTest,
    ::testing::Values(
        TManifestsCase{"AllAgree", "md5sum data/a.txt data/b.txt > manifest-md5.txt && sha1sum data/* > manifest-sha1.txt",
                       "bag:0 a.txt:3 b.txt:3", ""},
        TManifestsCase{"OneDigestOfTheSecondManifestDiffers",
                       "md5sum data/a.txt > manifest-md5.txt && echo x | md5sum | sed 's|-$|data/b.txt|' >> "
                       "manifest-md5.txt",
                       "bag:0 a.txt:3 b.txt:4", "manifest-md5.txt"},
        TManifestsCase{"TheThirdManifestDiffersWhereTheSecondAgrees",
                       "md5sum data/a.txt data/b.txt > manifest-md5.txt && sha1sum data/a.txt > manifest-sha1.txt && "
                       "echo x | sha1sum | sed 's|-$|data/b.txt|' >> manifest-sha1.txt",
                       "bag:0 a.txt:3 b.txt:4", "manifest-sha1.txt"}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
