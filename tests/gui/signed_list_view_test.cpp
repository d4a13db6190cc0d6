// A signed list in the window: its title names the signer beside the list, and
// a list nobody can vouch for is checked only when the user says so, Enter
// saying no.

#include <cstdio>

#include "form_fixture.h"
#include "signing_keys.h"

namespace {

class SignedListViewTest : public TFormTest {
 protected:
  static void SetUpTestSuite() { MakeSigningKeys(); }

  // files/SHA256SUMS, clear-signed by `signer`, holding files/a.txt.
  std::string SignedList(TSigner signer) {
    std::string folder = Disk.MakeFolder("files");
    WriteWholeFile(folder + "/a.txt", "abc");
    std::string list = folder + "/SHA256SUMS";
    WriteWholeFile(list + ".txt", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad  a.txt\n");
    EXPECT_TRUE(RunGpg(signer, "--clearsign -o '" + list + "' '" + list + ".txt'"));
    std::remove((list + ".txt").c_str());
    return list;
  }
};

TEST_F(SignedListViewTest, TheTitleNamesTheSigner) {
  Start({SignedList(sgKnown)});
  EXPECT_TRUE(Boxes.Shown.empty());
  EXPECT_EQ(Form->windowTitle().toStdString(),
            "Veltrane - SHA256SUMS, signed by " + std::string(KnownSigner) + ", key " + KnownFingerprint());
  Click("btnRun");
  EXPECT_EQ(Form->windowTitle().toStdString(), "Veltrane - SHA256SUMS, signed by " + std::string(KnownSigner) +
                                                   ", key " + KnownFingerprint() + " - 1 good");
}

TEST_F(SignedListViewTest, AListOfAnUnknownKeyIsCheckedOnlyWhenTheUserSaysSo) {
  std::string list = SignedList(sgStranger);
  Start();
  Boxes.Answers = {QMessageBox::No};
  Drop({list});
  ASSERT_EQ(Boxes.Shown.size(), 1u);
  EXPECT_EQ(Boxes.Shown[0].Default, "Don't Check");
  EXPECT_EQ(Boxes.Shown[0].Words, (std::vector<std::string>{"Check Anyway", "Don't Check"}));
  EXPECT_EQ(Form->windowTitle(), "Veltrane") << "nothing was loaded";

  Boxes.Answers = {QMessageBox::Yes};
  ASSERT_TRUE(Drop({list}));
  EXPECT_EQ(Form->windowTitle(), "Veltrane - SHA256SUMS, signature not trusted");
}

}  // namespace
