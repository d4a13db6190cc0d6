// veltrane-cli check on the lists archives keep, made by their own tools where
// Debian packages one (hashdeep, cksfv) and by hand from RFC 8493 for bags;
// and a hashdeep audit of an exported list.

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "list_fixture.h"

namespace {

// Run in the scratch folder, beside "photos" (photos/2013/a.txt "abc", photos/notes.txt "a").
constexpr const char* MakeBag =
    "mkdir -p bag/data && cp -r photos/. bag/data/ && "
    "printf 'BagIt-Version: 1.0\\nTag-File-Character-Encoding: UTF-8\\n' > bag/bagit.txt && "
    "printf 'Payload-Oxum: 4.2\\n' > bag/bag-info.txt && "
    "cd bag && sha256sum data/2013/a.txt data/notes.txt > manifest-sha256.txt && "
    "md5sum data/2013/a.txt data/notes.txt > manifest-md5.txt && "
    "sha256sum bagit.txt bag-info.txt manifest-sha256.txt manifest-md5.txt > tagmanifest-sha256.txt";
// Run in the bag after a manifest was changed, so that the tag manifest still holds.
constexpr const char* RetagBag = "sha256sum bagit.txt bag-info.txt manifest-sha256.txt manifest-md5.txt > tagmanifest-sha256.txt";

// One row of the parameterized table below: Make is run in the scratch folder after Photos(), then
// "check" is run on List, and its exit code, standard output and standard error are held against
// Code, Out and Err.
struct TArchiveCase {
  const char* Label;
  std::string Make;  // shell commands that make the list and do any damage
  std::string List;       // below the scratch folder
  std::string Algorithm;  // for -a; empty for none
  // Expected exit status of check: the table uses 0 when everything agrees, 1 when a file is bad
  // or missing or the bag has faults, and 2 when the list is refused.
  int Code;
  std::string Out;  // "{root}" stands for the scratch folder
  std::string Err;  // a part of standard error; empty for none at all
};

// Gives gtest the case's label to print, so a failing case is shown by name rather than as the
// struct's raw bytes.
void PrintTo(const TArchiveCase& c, std::ostream* os) { *os << c.Label; }

class ArchiveList : public CliTest, public testing::WithParamInterface<TArchiveCase> {};

// Each case gets a fresh scratch folder with the two Photos() files, runs its own tools and any
// damage, then checks the list it made.
TEST_P(ArchiveList, IsCheckedAsItsToolMeantIt) {
  const TArchiveCase& c = GetParam();
  Photos();
  int status = -1;
  // A status pointer is passed so Shell does not judge the exit code itself; the ASSERT stops the
  // case before check runs if the tool or the damage step failed, printing the command.
  Shell(Disk.Path(), c.Make, &status);
  ASSERT_EQ(status, 0) << c.Make;
  std::vector<std::string> args{"check", Disk.At(c.List)};
  // The option and its value go right after "check", e.g. {"check", "-a", "SHA-256", path}, so the
  // list path stays last.
  if (!c.Algorithm.empty()) args.insert(args.begin() + 1, {"-a", c.Algorithm});
  TRun run = Cli(args);
  std::string out = c.Out;
  // Each "{root}" (6 characters) becomes the scratch folder, e.g. "BAD {root}/photos/notes.txt"
  // becomes the full path check prints; the search restarts from the beginning after each
  // replacement.
  for (std::size_t at = out.find("{root}"); at != std::string::npos; at = out.find("{root}"))
    out.replace(at, 6, Disk.Path());
  EXPECT_EQ(run.Code, c.Code) << run.Err;
  EXPECT_EQ(run.Out, out);
  // An empty Err demands no standard error at all; otherwise only a substring is required, since
  // the full message also carries the path and the command's prefix.
  if (c.Err.empty()) {
    EXPECT_EQ(run.Err, "");
  } else {
    EXPECT_NE(run.Err.find(c.Err), std::string::npos) << run.Err;
  }
}

// Two good files: photos/2013/a.txt and photos/notes.txt, with nothing else wrong.
const std::string AllGood = "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n";

// Where "touch -d 'now + 1 hour'" follows a change, the file is newer than its list, so check
// calls it modified rather than possibly corrupted. A whole bag counts 6 entries: the 2 payload
// files plus the 4 tag files its tag manifest lists, so one changed file leaves 5 good.
// Payload-Oxum 4.2 is 4 bytes ("abc" and "a") in 2 files; the trailing space added in
// BagWithAChangedTagFile both breaks that value and changes bag-info.txt's digest. RetagBag is
// rerun after a manifest edit so that only the payload manifests disagree.
INSTANTIATE_TEST_SUITE_P(
    Archive, ArchiveList,
    testing::Values(
        TArchiveCase{"HashdeepRelativeNames", "hashdeep -c md5,sha256 -l -r photos > audit.txt", "audit.txt", "", 0,
                     AllGood, ""},
        TArchiveCase{"HashdeepTheColumnAskedFor", "hashdeep -c md5,sha256 -l -r photos > audit.txt",
                     "audit.txt", "SHA-256", 0, AllGood, ""},
        TArchiveCase{"HashdeepFullNamesWhereTheyAre",
                     "hashdeep -c sha1 -r photos > photos.hashdeep && printf b > photos/notes.txt && touch -d 'now + 1 hour' photos/notes.txt",
                     "photos.hashdeep", "", 1,
                     "BAD {root}/photos/notes.txt (modified since the list was made)\n"
                     "1 good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked\n", ""},
        TArchiveCase{"HashdeepWithoutTheDigestAsked", "hashdeep -c md5 -l -r photos > audit.txt",
                     "audit.txt", "SHA-256", 2, "", "it holds no SHA256 digests, only md5"},
        TArchiveCase{"SfvOfCksfv", "cksfv photos/2013/a.txt photos/notes.txt > photos.sfv", "photos.sfv", "", 0, AllGood,
                     ""},
        TArchiveCase{"SfvWithAFileGone", "cksfv photos/2013/a.txt photos/notes.txt > sums && rm photos/notes.txt",
                     "sums", "", 1, "MISSING {root}/photos/notes.txt\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n",
                     ""},
        TArchiveCase{"BagByItsFolder", MakeBag, "bag", "", 0,
                     "6 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""},
        TArchiveCase{"BagByItsMd5Manifest", MakeBag, "bag/manifest-md5.txt", "", 0, AllGood, ""},
        TArchiveCase{"BagWithAChangedPayloadFile", std::string(MakeBag) + " && printf b > data/notes.txt && touch -d 'now + 1 hour' data/notes.txt", "bag", "", 1,
                     "BAD {root}/bag/data/notes.txt (modified since the list was made)\n"
                     "5 good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked\n", ""},
        TArchiveCase{"BagWithAnUnlistedPayloadFile", std::string(MakeBag) + " && printf x > data/new", "bag", "", 1,
                     "6 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 3 faults of the bag\n",
                     ": data/new is in the payload but not in manifest-md5.txt\n"},
        TArchiveCase{"BagWithAChangedTagFile", std::string(MakeBag) + " && printf 'Payload-Oxum: 4.2 \\n' > bag-info.txt && touch -d 'now + 1 hour' bag-info.txt",
                     "bag", "", 1,
                     "BAD {root}/bag/bag-info.txt (modified since the list was made)\n"
                     "5 good, 1 bad (1 modified, 0 possibly corrupted), 0 missing, 0 unreadable, 0 unchecked, 1 fault of the bag\n",
                     "Payload-Oxum is 4.2 , but the payload holds 4 bytes in 2 files"},
        TArchiveCase{"BagWithGoodTagManifestsOfBothAlgorithms",
                     std::string(MakeBag) + " && md5sum bagit.txt manifest-md5.txt manifest-sha256.txt > tagmanifest-md5.txt",
                     "bag", "", 0, "6 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""},
        // md5("a") begins 0cc1, sha256("abc") ba78; a.txt is each manifest's first line.
        TArchiveCase{"BagWhoseOtherPayloadManifestDisagrees",
                     std::string(MakeBag) + " && sed -i '2s/^0cc1/1cc1/' manifest-md5.txt && " + RetagBag, "bag", "", 1,
                     "BAD {root}/bag/data/notes.txt (manifest-md5.txt holds another digest)\n"
                     "5 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""},
        TArchiveCase{"BagCheckedByTheManifestThatAgrees",
                     std::string(MakeBag) + " && sed -i '1s/^ba78/ca78/' manifest-sha256.txt && " + RetagBag,
                     "bag/manifest-md5.txt", "", 1,
                     "BAD {root}/bag/data/2013/a.txt (manifest-sha256.txt holds another digest)\n"
                     "1 good, 1 bad, 0 missing, 0 unreadable, 0 unchecked\n", ""},
        TArchiveCase{"BagWhoseOtherTagManifestDisagrees",
                     std::string(MakeBag) + " && printf '%032d  bagit.txt\\n' 0 > tagmanifest-md5.txt", "bag", "", 1,
                     "6 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 1 fault of the bag\n",
                     ": bagit.txt's digest is not the one tagmanifest-md5.txt holds\n"}),
    [](const testing::TestParamInfo<TArchiveCase>& info) { return std::string(info.param.Label); });

// Round trip with hashdeep: a list made and exported here must pass hashdeep's audit, fail it once
// a file changes, and an algorithm hashdeep lacks must be refused at export.
TEST_F(CliTest, HashdeepAuditsAnExportedList) {
  std::string folder = Photos();
  ASSERT_EQ(Cli({"create", "-a", "SHA-256", folder}).Code, 0);
  TRun exported = Cli({"export", "--format", "hashdeep", folder + "/photos.foh"});
  ASSERT_EQ(exported.Code, 0) << exported.Err;
  PutList("audit.txt", exported.Out);
  int status = -1;
  // In audit mode (-a) against the known-hash file (-k), the two files are named rather than the
  // folder, which keeps photos.foh, written inside photos by create, out of the audit; 2>&1 brings
  // hashdeep's verdict into the captured output.
  std::string audit = "hashdeep -a -k audit.txt photos/2013/a.txt photos/notes.txt 2>&1";
  EXPECT_EQ(Shell(Disk.Path(), audit, &status), "hashdeep: Audit passed\n");
  EXPECT_EQ(status, 0);
  // The status is taken so that Shell does not require success; the next audit must fail with a
  // non-zero status.
  Shell(Disk.Path(), "printf b > photos/notes.txt && touch -d 'now + 1 hour' photos/notes.txt", &status);
  Shell(Disk.Path(), audit, &status);
  EXPECT_NE(status, 0) << "a changed file fails the audit";

  // An empty folder suffices: the refusal depends only on the list's algorithm, so the export
  // exits 2 with nothing on standard output.
  ASSERT_EQ(Cli({"create", "-a", "SHA-512", Disk.MakeFolder("other")}).Code, 0);
  TRun refused = Cli({"export", "--format", "hashdeep", Disk.At("other/other.foh")});
  EXPECT_EQ(refused.Code, 2);
  EXPECT_EQ(refused.Out, "");
  EXPECT_NE(refused.Err.find("hashdeep computes no SHA512 digests"), std::string::npos) << refused.Err;
}

// With --new on a bag, the tag files and manifests beside the payload are counted among the 6 good
// and not reported as new, giving "0 new".
TEST_F(CliTest, ABagsManifestsAreNoNewFiles) {
  Photos();
  int status = -1;
  Shell(Disk.Path(), MakeBag, &status);
  ASSERT_EQ(status, 0);
  TRun checked = Cli({"check", "--new", Disk.At("bag")});
  EXPECT_EQ(checked.Code, 0) << checked.Err;
  EXPECT_EQ(checked.Out, "6 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked, 0 new\n");
}

// The real executable is run through the shell here, not the in-process Cli, so the SFV text it
// prints can be handed to cksfv and read back by check.
TEST_F(CliTest, CksfvChecksAWrittenSfvList) {
  Photos();
  int status = -1;
  std::string list = Shell(Disk.Path(), std::string(VELTRANE_CLI) + " digest --sfv photos/2013/a.txt photos/notes.txt",
                           &status);
  ASSERT_EQ(status, 0);
  // One comment line naming the maker, then each path with an eight-digit uppercase hexadecimal
  // CRC.
  EXPECT_EQ(list, "; made by veltrane-cli digest --sfv\nphotos/2013/a.txt 352441C2\nphotos/notes.txt E8B7BE43\n");
  PutList("sums", list);
  Shell(Disk.Path(), "cksfv -q -f sums", &status);
  EXPECT_EQ(status, 0) << "cksfv finds every CRC right";
  EXPECT_EQ(Cli({"check", Disk.At("sums")}).Out, "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
  // Asking for an SFV list with -a MD5 is refused with status 2.
  EXPECT_EQ(Cli({"digest", "--sfv", "-a", "MD5", Disk.At("sums")}).Code, 2);
}

// An exported bagit manifest, dropped into a hand-made bag, must make check pass; the file name
// with a percent sign shows the escaping.
TEST_F(CliTest, AnExportedManifestMakesAValidBag) {
  std::string folder = Photos();
  WriteWholeFile(Disk.MakeFile("photos/50% off"), "odd");
  ASSERT_EQ(Cli({"create", "-a", "SHA-512", folder}).Code, 0);
  TRun exported = Cli({"export", "--format", "bagit", folder + "/photos.foh"});
  ASSERT_EQ(exported.Code, 0) << exported.Err;
  // The name "50% off" appears as "50%25 off", the percent sign itself escaped, as RFC 8493
  // requires in manifest paths.
  EXPECT_NE(exported.Out.find("  data/50%25 off\n"), std::string::npos) << exported.Out;
  int status = -1;
  // photos becomes the bag's payload folder; photos.foh is removed so the payload holds only the 3
  // files the manifest lists, and only bagit.txt is written as a tag file.
  Shell(Disk.Path(), "mkdir bag && mv photos bag/data && rm bag/data/photos.foh && "
                     "printf 'BagIt-Version: 1.0\\nTag-File-Character-Encoding: UTF-8\\n' > bag/bagit.txt", &status);
  ASSERT_EQ(status, 0);
  PutList("bag/manifest-sha512.txt", exported.Out);
  TRun checked = Cli({"check", Disk.At("bag")});
  EXPECT_EQ(checked.Code, 0) << checked.Err;
  // Three good: a.txt, notes.txt and "50% off", all from the SHA-512 manifest.
  EXPECT_EQ(checked.Out, "3 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n");
}

}  // namespace

// A hashdeep list made without -l holds absolute paths, so there is no list folder to search for
// new files; check still checks the listed files but exits 1 and names the walk it did not make.
TEST_F(CliTest, NewFilesAreNotLookedForAcrossTheWholeFileSystemForAListOfFullPaths) {
  Photos();
  int status = -1;
  Shell(Disk.Path(), "hashdeep -c sha1 -r photos > photos.hashdeep", &status);
  ASSERT_EQ(status, 0);
  TRun run = Cli({"check", "--new", Disk.At("photos.hashdeep")});
  EXPECT_EQ(run.Code, 1) << "a walk that was not made is no clean result";
  EXPECT_NE(run.Err.find("are not looked for: that would walk the whole file system"), std::string::npos) << run.Err;
  EXPECT_EQ(run.Out.find("NEW "), std::string::npos) << run.Out;
  // The listed files are still checked: both photos files count as good.
  EXPECT_NE(run.Out.find("2 good"), std::string::npos) << run.Out;
}
