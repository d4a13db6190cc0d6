// Validating BagIt bags written by hand from RFC 8493's rules: a good bag,
// then one fault at a time that the bag's own files can show without any
// digest being computed. Digests themselves are compared by the check.

#include "hashlist/bagit_bag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "digest/digest_stream.h"
#include "list_fixture.h"
#include "hashlist/standard_list_recognition.h"
#include "temp_folder.h"

namespace {

// Runs the digest stream over the bytes and lowers the hex text that Finish returns, so the
// manifests this file writes are lowercase; the SHA-1 test below raises it again to compare with
// what the reader keeps.
std::string DigestOf(TDigestAlgo algo, std::string_view bytes) {
  TDigestStream stream(algo);
  stream.Update(bytes.data(), bytes.size());
  std::string text = stream.Finish();
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A bag of two payload files, one named with a line break and a "%", with
// SHA-256 and MD5 manifests, a Payload-Oxum and a SHA-256 tag manifest.
class TBag final {
 public:
  // The order matters: Manifest digests what Files holds at that moment, so each file must be Put
  // before the manifest naming it, and the tag manifest comes last so that it covers the finished
  // manifest-sha256.txt. Payload-Oxum 10.2 is "hello\n" (6 bytes) plus "odd\n" (4 bytes), in 2
  // files.
  TBag() {
    Put("bagit.txt", "BagIt-Version: 1.0\nTag-File-Character-Encoding: UTF-8\n");
    Put("data/a.txt", "hello\n");
    Put("data/sub/50%\nx", "odd\n");
    Put("bag-info.txt", "Source-Organization: Veltrane\nPayload-Oxum: 10.2\n");
    Manifest("manifest-sha256.txt", daSHA256, {"data/a.txt", "data/sub/50%\nx"});
    Manifest("manifest-md5.txt", daMD5, {"data/a.txt", "data/sub/50%\nx"});
    Manifest("tagmanifest-sha256.txt", daSHA256, {"bagit.txt", "bag-info.txt", "manifest-sha256.txt"});
  }

  // Writes the bytes to disk and records them in Files, so a later Manifest digests the current
  // content; putting a name again replaces both.
  void Put(const std::string& name, std::string_view bytes) {
    std::string path = Disk.At(name);
    Disk.MakeFile(name);
    WriteWholeFile(path, bytes);
    Files[name] = bytes;
  }

  // One "digest  name" line per file, with each name passed through BagEncodedName so the line
  // break and "%" in the odd name survive the line format. Files[file] inserts an empty string for
  // a name never Put, which yields the digest of no bytes.
  void Manifest(const std::string& name, TDigestAlgo algo, const std::vector<std::string>& files) {
    std::string text;
    for (const std::string& file : files) text += DigestOf(algo, Files[file]) + "  " + BagEncodedName(file) + "\n";
    Put(name, text);
  }

  std::string Path() const { return Disk.Path(); }

  TTempFolder Disk;
  std::map<std::string, std::string> Files;
};

// Damage is null for the untouched bag; Entries and Problems hold the expected text, joined the
// way the test joins what the reader returns.
struct TBagCase {
  std::string_view Name;
  std::function<void(TBag&)> Damage;
  std::string Entries;  // names a line
  std::string Problems;
};

// Lets gtest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const TBagCase& c, std::ostream* os) { *os << c.Name; }

// Payload names come first, then the three tag files that the SHA-256 tag manifest names; nothing
// from the MD5 manifests appears, because only the chosen algorithm's manifests give entries.
const std::string GoodEntries = "data/a.txt\ndata/sub/50%\nx\nbagit.txt\nbag-info.txt\nmanifest-sha256.txt\n";

class BagValidation : public testing::TestWithParam<TBagCase> {};

// Reading with laUnknown leaves the choice of manifest to the reader. The partition puts payload
// names first and keeps the order within each group, so the expectation does not depend on which
// manifest was read first.
TEST_P(BagValidation, FindsWhatTheBagsOwnFilesShow) {
  const TBagCase& c = GetParam();
  TBag bag;
  if (c.Damage) c.Damage(bag);
  ASSERT_TRUE(IsBagFolder(bag.Path()));
  TStandardList list = ReadStandardList(bag.Path(), laUnknown);
  EXPECT_EQ(list.Algo, laSHA256) << "the strongest manifest";
  EXPECT_EQ(list.Base, bag.Path());
  std::string entries, problems;
  std::vector<std::string> names;
  for (const TStandardEntry& e : list.Entries) names.push_back(e.Name);
  // The manifests are read in the folder's order; each keeps its own.
  std::ranges::stable_partition(names, [](const std::string& name) { return name.starts_with("data/"); });
  for (const std::string& name : names) entries += name + "\n";
  for (const TStandardLineProblem& p : list.Problems) problems += std::to_string(p.Line) + " " + p.Text + "\n";
  EXPECT_EQ(entries, c.Entries);
  EXPECT_EQ(problems, c.Problems);
}

// Each case damages one thing after the good bag is built; the case name becomes the test's name.
INSTANTIATE_TEST_SUITE_P(
    Bag, BagValidation,
    testing::Values(
        TBagCase{"AGoodBag", nullptr, GoodEntries, ""},
        TBagCase{"APayloadFileNoManifestNames", [](TBag& b) { b.Put("data/new", "12"); }, GoodEntries,
                 "0 data/new is in the payload but not in manifest-md5.txt\n"
                 "0 data/new is in the payload but not in manifest-sha256.txt\n"
                 "0 bag-info.txt's Payload-Oxum is 10.2, but the payload holds 12 bytes in 3 files\n"},
        TBagCase{"AnOxumThatCountsOtherwise",
                 [](TBag& b) { b.Put("bag-info.txt", "Payload-Oxum: 10.3\r\n"); }, GoodEntries,
                 "0 bag-info.txt's Payload-Oxum is 10.3, but the payload holds 10 bytes in 2 files\n"},
        TBagCase{"NoDeclaredVersion", [](TBag& b) { b.Put("bagit.txt", "Tag-File-Character-Encoding: UTF-8\n"); },
                 GoodEntries, "0 bagit.txt does not declare BagIt-Version and Tag-File-Character-Encoding\n"},
        TBagCase{"ManifestLinesOutsideThePayload",
                 [](TBag& b) {
                   b.Put("manifest-sha256.txt", b.Files["manifest-sha256.txt"] + DigestOf(daSHA256, "") +
                                                    "  bagit.txt\n" + DigestOf(daSHA256, "") + " data/../../x\nzz\n");
                   b.Put("tagmanifest-sha256.txt", "");
                 },
                 "data/a.txt\ndata/sub/50%\nx\n",
                 "3 a payload manifest names a file outside data/\n"
                 "4 refused: the file name climbs out of the list's folder\n"
                 "5 improperly formatted manifest line\n"},
        TBagCase{"ATagManifestOfAnotherAlgorithmThatAgrees",
                 [](TBag& b) { b.Manifest("tagmanifest-md5.txt", daMD5, {"bagit.txt", "manifest-md5.txt"}); },
                 GoodEntries, ""},
        TBagCase{"ATagManifestOfAnotherAlgorithmThatDisagrees",
                 [](TBag& b) {
                   // The MD5 tag manifest is written before bagit.txt changes, so its digest goes
                   // stale. The SHA-256 tag manifest is stale too, but only the other algorithm's
                   // disagreement is reported while reading.
                   b.Manifest("tagmanifest-md5.txt", daMD5, {"bagit.txt", "manifest-md5.txt"});
                   b.Put("bagit.txt", "BagIt-Version: 0.97\nTag-File-Character-Encoding: UTF-8\n");
                 },
                 GoodEntries, "0 bagit.txt's digest is not the one tagmanifest-md5.txt holds\n"},
        TBagCase{"ATagFileGoneThatAnotherTagManifestNames",
                 [](TBag& b) { b.Put("tagmanifest-md5.txt", DigestOf(daMD5, "") + "  gone.txt\n"); }, GoodEntries,
                 "0 gone.txt, which tagmanifest-md5.txt names, cannot be read: No such file or directory\n"},
        TBagCase{"APayloadFileGoneThatAnotherManifestNames",
                 [](TBag& b) { b.Put("manifest-md5.txt", b.Files["manifest-md5.txt"] + DigestOf(daMD5, "") + "  data/gone\n"); },
                 GoodEntries, "0 data/gone is in manifest-md5.txt but not in the payload\n"}),
    [](const testing::TestParamInfo<TBagCase>& info) { return std::string(info.param.Name); });

// Adding a SHA-1 manifest gives a second manifest beside MD5 whose digests the reader must keep in
// OtherManifests.
TEST(BagManifest, TheOtherPayloadManifestsDigestsAreKeptForTheCheck) {
  TBag bag;
  bag.Manifest("manifest-sha1.txt", daSHA1, {"data/a.txt"});
  // The kept digests are compared in uppercase, so the expected ones, lowercase from DigestOf, are
  // raised here.
  auto line = [](std::string_view manifest, TListAlgo algo, std::string_view name, std::string digest) {
    for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return std::string(manifest) + " " + std::to_string(algo) + " " + std::string(name) + " " + digest;
  };
  std::multiset<std::string> expected{
      line("manifest-md5.txt", laMD5, "data/a.txt", DigestOf(daMD5, "hello\n")),
      line("manifest-md5.txt", laMD5, "data/sub/50%\nx", DigestOf(daMD5, "odd\n")),
      line("manifest-sha1.txt", laSHA1, "data/a.txt", DigestOf(daSHA1, "hello\n"))};
  // A multiset makes the comparison independent of the order in which the manifests are read.
  std::multiset<std::string> kept;
  for (const TManifestDigest& d : ReadStandardList(bag.Path(), laUnknown).OtherManifests) {
    kept.insert(line(d.Manifest, d.Algo, d.Name, d.Digest));
  }
  EXPECT_EQ(kept, expected) << "the SHA-256 manifest is the one checked";
}

// Naming one manifest file or one tag manifest still makes the bag folder the Base. Asking for an
// algorithm that no manifest has, SHA-512, refuses the bag.
TEST(BagManifest, AManifestStandsForItsWholeBag) {
  TBag bag;
  std::string md5 = bag.Disk.At("manifest-md5.txt");
  EXPECT_TRUE(IsStandardListFile(md5));
  TStandardList list = ReadStandardList(md5, laUnknown);
  EXPECT_EQ(list.Algo, laMD5);
  EXPECT_EQ(list.Entries.size(), 2u) << "no MD5 tag manifest, so the payload alone";
  EXPECT_EQ(list.Base, bag.Path());
  EXPECT_EQ(ReadStandardList(bag.Disk.At("tagmanifest-sha256.txt"), laUnknown).Algo, laSHA256);
  EXPECT_EQ(ReadStandardList(bag.Path(), laMD5).Algo, laMD5) << "the algorithm asked for picks the manifest";
  EXPECT_THROW(ReadStandardList(bag.Path(), laSHA512), TStandardListError);
}

}  // namespace
