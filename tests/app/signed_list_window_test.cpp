// A clear-signed checksum list dropped onto the window: a list signed by a known key
// loads with its signer and only its signed lines; one nobody can vouch for is
// loaded only when the user says so, not checking being the default answer.

#include <gtest/gtest.h>

#include "list_fixture.h"
#include "signing_keys.h"
#include "window_fixture.h"

namespace {

struct TSignedDrop {
  const char* Name;
  TSigner Signer;
  std::deque<int> Answers;  // to the question about a list nobody can vouch for
  TSignatureState State;
  VSTKind Kind;  // after the loading
};

void PrintTo(const TSignedDrop& c, std::ostream* out) { *out << c.Name; }

class SignedListDrop : public TWindowTest, public ::testing::WithParamInterface<TSignedDrop> {
 protected:
  static void SetUpTestSuite() { MakeSigningKeys(); }
};

TEST_P(SignedListDrop, LoadsWhatTheSignatureVouchesForOrWhatTheUserTakes) {
  const TSignedDrop& c = GetParam();
  std::string folder = Disk.MakeFolder("files");
  WriteWholeFile(folder + "/a.txt", "abc");
  // Named as Fedora names its lists, which says nothing: the tag line behind
  // the armour tells that it is a list.
  std::string list = folder + "/Fedora-40-1.14-x86_64-CHECKSUM";
  WriteWholeFile(list, "# a.txt: 3 bytes\nSHA256 (a.txt) = ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\n");
  ASSERT_TRUE(RunGpg(c.Signer, "--clearsign -o '" + list + ".asc' '" + list + "'"));
  // A line around the signed message, naming a file that is not there.
  std::string outside = "ca978112ca1bbdcafac231b39a23dc4da786eff8147c4e72b9807785afee48bb  gone.txt\n";
  WriteWholeFile(list, ReadWholeFile(list + ".asc") + outside);
  std::remove((list + ".asc").c_str());
  Port.Answers = c.Answers;

  Drop({list});
  EXPECT_TRUE(Port.Answers.empty()) << "the question was not asked";
  EXPECT_EQ(Window.ListSignature().State, c.State);
  EXPECT_EQ(Window.inKind(), c.Kind);
  if (c.State == ssGood) {
    EXPECT_TRUE(Port.Messages.empty());
    EXPECT_EQ(Window.ListSignature().Signer, KnownSigner);
  } else {
    ASSERT_EQ(Port.Messages.size(), 1u);
    EXPECT_EQ(Port.Messages[0].Caption, "Warning");
    EXPECT_EQ(Port.Messages[0].Flags, WarningYesNo | SecondIsDefault);
    EXPECT_NE(Port.Messages[0].Text.find("which is not in your keyring"), std::string::npos);
    ASSERT_EQ(Port.Buttons.size(), 1u);
    EXPECT_EQ(Port.Buttons[0].Yes, "Check Anyway");
    EXPECT_EQ(Port.Buttons[0].No, "Don't Check");
  }
  if (c.Kind != vkCheck) {
    EXPECT_EQ(Window.vst().GetFirst(), nullptr);
    return;
  }
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "files:0 a.txt:3") << "only the signed line is checked";
}

INSTANTIATE_TEST_SUITE_P(
    Signatures, SignedListDrop,
    ::testing::Values(TSignedDrop{"KnownKey", sgKnown, {}, ssGood, vkCheck},
                      TSignedDrop{"UnknownKeyNotChecked", sgStranger, {IDNO}, ssUnknownKey, vkblank},
                      TSignedDrop{"UnknownKeyCheckedAnyway", sgStranger, {IDYES}, ssUnknownKey, vkCheck}),
    [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
