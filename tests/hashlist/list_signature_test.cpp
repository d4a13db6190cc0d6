// Signed checksum lists verified against a throwaway keyring: only a good
// signature by a known key is trusted, and only the signed text is read.

#include "hashlist/list_signature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_fixture.h"
#include "signing_keys.h"
#include "temp_folder.h"

namespace {

const std::string SignedLines =
    "E3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855  a.txt\n"
    "# made on the server\n"
    "-A3B0C44298FC1C149AFBF4C8996FB92427AE41E4649B934CA495991B7852B855  dashed\n"
    "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD  sub/b.txt\n";
// A line that a clear-signed list holds only outside its signed part.
const std::string SmuggledLine = "0000000000000000000000000000000000000000000000000000000000000000  evil.txt\n";

// Sets how the list is signed: as inline clear-signed text, or with a detached signature beside it
// in ASCII armour or binary.
enum TSigning { sgClearSigned, sgArmouredBeside, sgBinaryBeside };
// tmOneByteChanged edits the list after signing, so the signature no longer matches. tmLinesAround
// wraps a clear-signed file in unsigned lines that must be ignored.
enum TTampering { tmNone, tmOneByteChanged, tmLinesAround };

struct TSignedListCase {
  const char* Name;
  TSigning Signing;
  // The suffix is appended to the list path to name the signature file. It is empty for
  // clear-signed cases.
  const char* SignatureSuffix;  // of a detached signature
  TSigner Signer;
  TTampering Tampering;
  TSignatureState Expected;
};

// Lets googletest print a case by its name instead of its raw bytes.
void PrintTo(const TSignedListCase& c, std::ostream* out) { *out << c.Name; }

std::vector<std::string> Names(const TStandardList& list) {
  std::vector<std::string> names;
  for (const TStandardEntry& entry : list.Entries) names.push_back(entry.Name);
  return names;
}

class SignedList : public ::testing::TestWithParam<TSignedListCase> {
 protected:
  // The keys are made once for the whole suite, since every case signs with them.
  static void SetUpTestSuite() { MakeSigningKeys(); }

  // The list "SHA256SUMS", signed and tampered with as the case says.
  std::string MakeList(const TSignedListCase& c) {
    std::string list = FFolder.At("SHA256SUMS");
    WriteWholeFile(list, SignedLines);
    // Paths are wrapped in single quotes inside the command text passed to RunGpg.
    std::string quoted = "'" + list + "'";
    if (c.Signing == sgClearSigned) {
      // Clear-signing writes to a .tmp file first. The result then replaces the plain list, so the
      // list path itself holds the signed text.
      EXPECT_TRUE(RunGpg(c.Signer, "--clearsign -o " + quoted + ".tmp " + quoted));
      std::string signedText = ReadWholeFile(list + ".tmp");
      // The smuggled line is placed both before and after the armour, outside the signed part.
      if (c.Tampering == tmLinesAround) signedText = SmuggledLine + signedText + SmuggledLine;
      WriteWholeFile(list, signedText);
    } else {
      std::string signature = "'" + list + c.SignatureSuffix + "'";
      const char* armour = c.Signing == sgArmouredBeside ? "--armor " : "";
      EXPECT_TRUE(RunGpg(c.Signer, std::string(armour) + "--detach-sign -o " + signature + " " + quoted));
    }
    // Changes the first hex digit of the a.txt line after signing. For a clear-signed list this
    // lands inside the signed part; for a detached one it lands in the list the signature covers.
    if (c.Tampering == tmOneByteChanged) {
      std::string bytes = ReadWholeFile(list);
      std::size_t digit = bytes.find("E3B0C442");
      bytes[digit] = 'F';
      WriteWholeFile(list, bytes);
    }
    return list;
  }

  TTempFolder FFolder;
};

TEST_P(SignedList, TrustsOnlyAGoodSignatureOfAKnownKeyAndReadsOnlyTheSignedText) {
  const TSignedListCase& c = GetParam();
  std::string list = MakeList(c);
  TSignedList signedList = ReadSignedList(list);
  const TListSignature& signature = signedList.Signature;
  // The signature's Problem text is printed on failure to show why the state differs.
  EXPECT_EQ(signature.State, c.Expected) << signature.Problem;
  bool detached = c.Signing != sgClearSigned;
  // Only detached cases name a signature file, which is the list path plus the case's suffix.
  EXPECT_EQ(signature.SignatureFile, detached ? list + c.SignatureSuffix : "");
  if (c.Expected == ssGood) {
    EXPECT_EQ(signature.Signer, KnownSigner);
    EXPECT_EQ(signature.Fingerprint, KnownFingerprint());
    // An empty distrust text means the list may be used without a warning.
    EXPECT_EQ(SignatureDistrust(signature, "SHA256SUMS"), "");
  } else {
    EXPECT_FALSE(signature.Problem.empty());
    // Every other state yields a message that quotes the list's name.
    EXPECT_NE(SignatureDistrust(signature, "SHA256SUMS").find("'SHA256SUMS'"), std::string::npos);
  }
  if (c.Expected == ssUntrustedKey) {
    EXPECT_EQ(signature.Signer, "Olga Expired <olga@example.org>") << "a key in the keyring is named";
    EXPECT_NE(SignatureDistrust(signature, "SHA256SUMS").find("can no longer be trusted"), std::string::npos);
  }
  if (c.Expected == ssUnknownKey) {
    EXPECT_EQ(signature.Signer, "") << "a key that is not in the keyring has no name to show";
    EXPECT_NE(SignatureDistrust(signature, "SHA256SUMS").find(signature.Fingerprint), std::string::npos);
  }
  // Once a byte has changed, the text no longer equals the signed lines, so names and text are
  // only compared for untouched lists.
  if (c.Tampering != tmOneByteChanged) {
    // The dash-escaped line comes back as it was signed, and what lies around
    // a clear-signed message is never read.
    EXPECT_EQ(Names(ReadStandardSignedList(list, signedList.Text(), laUnknown)),
              (std::vector<std::string>{"a.txt", "sub/b.txt"}));
    // Text returns exactly the signed lines, with the dash escape undone and any smuggled lines
    // dropped.
    EXPECT_EQ(signedList.Text(), SignedLines);
  }
}

// The suffixes .asc, .sig, .gpg and .sign are each tried with a good signature. Bad, unknown-key
// and expired-key signatures each run once clear-signed and once detached.
INSTANTIATE_TEST_SUITE_P(
    Signatures, SignedList,
    ::testing::Values(
        TSignedListCase{"GoodClearSigned", sgClearSigned, "", sgKnown, tmNone, ssGood},
        TSignedListCase{"GoodArmouredAsc", sgArmouredBeside, ".asc", sgKnown, tmNone, ssGood},
        TSignedListCase{"GoodBinarySig", sgBinaryBeside, ".sig", sgKnown, tmNone, ssGood},
        TSignedListCase{"GoodBinaryGpg", sgBinaryBeside, ".gpg", sgKnown, tmNone, ssGood},
        TSignedListCase{"GoodArmouredSign", sgArmouredBeside, ".sign", sgKnown, tmNone, ssGood},
        TSignedListCase{"BadClearSigned", sgClearSigned, "", sgKnown, tmOneByteChanged, ssBad},
        TSignedListCase{"BadDetached", sgBinaryBeside, ".sig", sgKnown, tmOneByteChanged, ssBad},
        TSignedListCase{"UnknownKeyClearSigned", sgClearSigned, "", sgStranger, tmNone, ssUnknownKey},
        TSignedListCase{"UnknownKeyDetached", sgArmouredBeside, ".asc", sgStranger, tmNone, ssUnknownKey},
        TSignedListCase{"ExpiredKeyClearSigned", sgClearSigned, "", sgExpired, tmNone, ssUntrustedKey},
        TSignedListCase{"ExpiredKeyDetached", sgBinaryBeside, ".sig", sgExpired, tmNone, ssUntrustedKey},
        TSignedListCase{"LinesAroundTheSignedPart", sgClearSigned, "", sgKnown, tmLinesAround, ssGood}),
    [](const ::testing::TestParamInfo<TSignedListCase>& info) { return std::string(info.param.Name); });

// A list with no armour and no signature file is unsigned. Text then returns a view with null
// data, and the reader reads the file itself, giving the two checksum lines.
TEST(UnsignedList, IsReadFromItsFileAsEver) {
  TTempFolder folder;
  std::string list = folder.At("SHA256SUMS");
  WriteWholeFile(list, SignedLines);
  TSignedList signedList = ReadSignedList(list);
  EXPECT_EQ(signedList.Signature.State, ssUnsigned);
  EXPECT_EQ(signedList.Text().data(), nullptr);
  EXPECT_EQ(Names(ReadStandardSignedList(list, signedList.Text(), laUnknown)).size(), 2u);
}

TEST(UnsignedList, AForgedArmourLineIsNoSignature) {
  // Keys are made here because this test is outside the SignedList suite, whose setup makes them.
  MakeSigningKeys();
  TTempFolder folder;
  std::string list = folder.At("SHA256SUMS");
  // Armour with nothing signed in it is not an unsigned list either: it is refused.
  WriteWholeFile(list, SmuggledLine + "-----BEGIN PGP SIGNED MESSAGE-----\r\n" + SignedLines);
  TSignedList signedList = ReadSignedList(list);
  // A begin-armour line without a signed message makes the list unverifiable rather than unsigned.
  // Reading it then throws instead of falling back to the file.
  EXPECT_EQ(signedList.Signature.State, ssUnverifiable);
  EXPECT_NE(SignatureDistrust(signedList.Signature, "SHA256SUMS").find("could not be verified"), std::string::npos);
  EXPECT_THROW(ReadStandardSignedList(list, signedList.Text(), laUnknown), TStandardListError);
}

}  // namespace
