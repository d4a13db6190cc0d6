// veltrane-cli check on signed lists, signed by gpg with throwaway keys: the
// signer is told before the results, a list nobody can vouch for is checked
// only when --ignore-signature says so, and only the signed text is checked.

#include <gtest/gtest.h>

#include "cli_fixture.h"
#include "list_fixture.h"
#include "signing_keys.h"

namespace {

enum TListKind { lkChecksumsClearSigned, lkChecksumsDetached, lkFohDetached };
enum TTampering { tmNone, tmOneByteChanged, tmLinesAround };

struct TSignedCheck {
  const char* Name;
  TListKind Kind;
  TSigner Signer;
  TTampering Tampering;
  bool IgnoreSignature;
  int Code;
  const char* Out;  // after "Signed by ..." when the signature is good; paths below the scratch folder
  const char* Err;  // a part of standard error; "" for none at all
};

void PrintTo(const TSignedCheck& c, std::ostream* out) { *out << c.Name; }

// A line only the text around a clear-signed message holds, naming a file that
// is not there: were it checked, it would be missing.
const char* Smuggled = "0000000000000000000000000000000000000000000000000000000000000000  gone.txt\n";

class SignedCheck : public CliTest, public testing::WithParamInterface<TSignedCheck> {
 protected:
  static void SetUpTestSuite() { MakeSigningKeys(); }

  std::string MakeList(const TSignedCheck& c) {
    std::string folder = Photos();
    std::string list;
    if (c.Kind == lkFohDetached) {
      EXPECT_EQ(Cli({"create", "-a", "SHA256", folder}).Code, 0);
      list = folder + "/photos.foh";
    } else {
      list = PutList("photos/SHA256SUMS", Shell(folder, "sha256sum 2013/a.txt notes.txt"));
    }
    std::string quoted = "'" + list + "'";
    if (c.Kind == lkChecksumsClearSigned) {
      EXPECT_TRUE(RunGpg(c.Signer, "--clearsign -o " + quoted + ".tmp " + quoted));
      std::string text = ReadWholeFile(list + ".tmp");
      WriteWholeFile(list, c.Tampering == tmLinesAround ? Smuggled + text + Smuggled : text);
    } else {
      EXPECT_TRUE(RunGpg(c.Signer, "--detach-sign -o " + quoted + ".sig " + quoted));
    }
    if (c.Tampering == tmOneByteChanged) {
      // The name's first letter: a list whose digests still match its files.
      std::string bytes = ReadWholeFile(list);
      bytes[bytes.find("notes.txt")] = 'N';
      WriteWholeFile(list, bytes);
    }
    return list;
  }
};

TEST_P(SignedCheck, ChecksOnlyWhatAKnownKeySignedUnlessToldToIgnoreIt) {
  const TSignedCheck& c = GetParam();
  std::vector<std::string> args = {"check", MakeList(c)};
  if (c.IgnoreSignature) args.insert(args.begin() + 1, "--ignore-signature");
  TRun checked = Cli(args);
  EXPECT_EQ(checked.Code, c.Code) << checked.Err;
  std::string signer = c.Code == 0 && !c.IgnoreSignature
                           ? "Signed by " + std::string(KnownSigner) + ", key " + KnownFingerprint() + "\n"
                           : "";
  // Paths are shown below the scratch folder.
  std::string out = checked.Out;
  for (std::size_t at; (at = out.find(Disk.Path() + "/")) != std::string::npos;) out.erase(at, Disk.Path().size() + 1);
  EXPECT_EQ(out, signer + c.Out);
  if (*c.Err == '\0') {
    EXPECT_EQ(checked.Err, "");
  } else {
    EXPECT_NE(checked.Err.find(c.Err), std::string::npos) << checked.Err;
  }
}

constexpr const char* AllGood = "2 good, 0 bad, 0 missing, 0 unreadable, 0 unchecked\n";

INSTANTIATE_TEST_SUITE_P(
    Signatures, SignedCheck,
    testing::Values(
        TSignedCheck{"GoodClearSigned", lkChecksumsClearSigned, sgKnown, tmNone, false, 0, AllGood, ""},
        TSignedCheck{"GoodDetached", lkChecksumsDetached, sgKnown, tmNone, false, 0, AllGood, ""},
        TSignedCheck{"GoodFohDetached", lkFohDetached, sgKnown, tmNone, false, 0, AllGood, ""},
        TSignedCheck{"TextAroundTheSignedPartIsNeverChecked", lkChecksumsClearSigned, sgKnown, tmLinesAround, false,
                     0, AllGood, ""},
        TSignedCheck{"BadClearSigned", lkChecksumsClearSigned, sgKnown, tmOneByteChanged, false, 2, "",
                     "Error: The signature of 'SHA256SUMS' does not match it (Bad signature). Its files are not checked.\n"},
        TSignedCheck{"BadDetached", lkChecksumsDetached, sgKnown, tmOneByteChanged, false, 2, "",
                     "Error: The signature of 'SHA256SUMS' (in 'SHA256SUMS.sig') does not match it"},
        TSignedCheck{"BadFohDetached", lkFohDetached, sgKnown, tmOneByteChanged, false, 2, "",
                     "(in 'photos.foh.sig') does not match it"},
        TSignedCheck{"UnknownKey", lkChecksumsClearSigned, sgStranger, tmNone, false, 2, "",
                     "which is not in your keyring (No public key). Its files are not checked.\n"},
        TSignedCheck{"UnknownKeyIgnored", lkChecksumsClearSigned, sgStranger, tmNone, true, 0, AllGood,
                     "which is not in your keyring (No public key). Its files are checked all the same.\n"},
        TSignedCheck{"BadIgnoredChecksTheChangedList", lkChecksumsDetached, sgKnown, tmOneByteChanged, true, 1,
                     "MISSING photos/Notes.txt\n1 good, 0 bad, 1 missing, 0 unreadable, 0 unchecked\n",
                     "Its files are checked all the same.\n"}),
    [](const testing::TestParamInfo<TSignedCheck>& info) { return std::string(info.param.Name); });

}  // namespace
