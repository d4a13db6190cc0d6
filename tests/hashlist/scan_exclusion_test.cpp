// What a scan of a root leaves out for its name, and which of it is named.

#include "hashlist/scan_exclusion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "fake_message_box.h"
#include "filelist/message_box.h"
#include "list_fixture.h"
#include "temp_folder.h"

namespace {

// A real FOH list whose one body line names photos; cases that write it put content this program
// recognises as a list at the tested name.
const std::string OwnList = FohList({}, "000 \\photos\r\n");

// LeftOut is what the exclusion's predicate returns for the path; Named is whether TellLeftOut
// reports the entry to the user.
struct TExclusionCase {
  const char* Title;
  const char* Name;  // below the root "photos"
  std::function<void(const std::string& path)> Put;
  bool LeftOut;
  bool Named;
};

// Lets gtest print a parameter by its Title instead of dumping the struct's bytes.
void PrintTo(const TExclusionCase& c, std::ostream* out) { *out << c.Title; }

class ScanExclusionTest : public testing::TestWithParam<TExclusionCase> {
 protected:
  TTempFolder Disk;
};

TEST_P(ScanExclusionTest, LeavesOutTheListsNamesAndNamesWhatIsNoListOfOurs) {
  const TExclusionCase& c = GetParam();
  std::string root = Disk.MakeFolder("photos");
  std::string path = root + "/" + c.Name;
  c.Put(path);
  // The exclusion is built only after the entry exists, so it sees what the case put at that name.
  TScanExclusion exclusion(root);
  EXPECT_EQ(exclusion.Test()(path), c.LeftOut);
  TFakeMessageBox user;
  // TellLeftOut returns whether it showed a message. A named entry gives one warning whose last
  // line is the entry's path, after text naming photos.foh inside the root.
  EXPECT_EQ(exclusion.TellLeftOut(user), c.Named);
  if (c.Named) {
    ASSERT_EQ(user.Messages.size(), 1u);
    EXPECT_EQ(user.Messages[0].Text,
              "These entries are left out of '" + root +
                  "/photos.foh': their names are kept for the list, its backup and the temporary files of its saves, "
                  "but they hold no list of this program.\n" +
                  path);
    EXPECT_EQ(user.Messages[0].Caption, "Warning");
    EXPECT_EQ(user.Messages[0].Flags, 0x30u);
  }
}

// Captures the text by value, so the returned lambda still holds it when the parameterised case
// runs later.
auto File(std::string text) {
  return [text](const std::string& path) { WriteWholeFile(path, text); };
}

// Every entry at the list's own name, the backup name or the temporary-file pattern is left out.
// Only the backup and temporary names are reported, and only when what stands there is no list. A
// temporary name with four characters where the pattern has sixteen is not matched.
INSTANTIATE_TEST_SUITE_P(
    Names, ScanExclusionTest,
    testing::Values(
        TExclusionCase{"AnOrdinaryFile", "notes.txt", File("notes"), false, false},
        TExclusionCase{"AHashListElsewhereInTheTree", "other.foh", File(OwnList), true, false},
        // What stands at the list's own name is the save's to name: it leaves it alone and says so.
        TExclusionCase{"AUsersFileAtTheListsName", "photos.foh", File("notes"), true, false},
        TExclusionCase{"TheBackupThatIsAList", "photos.old.foh", File(OwnList), true, false},
        TExclusionCase{"AUsersFileAtTheBackupsName", "photos.old.foh", File("notes"), true, true},
        TExclusionCase{"AFolderAtTheBackupsName", "photos.old.foh",
                       [](const std::string& path) { std::filesystem::create_directory(path); }, true, true},
        TExclusionCase{"ATemporaryFileOfOurs", ".veltrane-0123456789ABCDEF.tmp", File(OwnList), true, false},
        TExclusionCase{"AUsersFileOfTheTemporaryName", ".veltrane-0123456789ABCDEF.tmp", File("notes"), true, true},
        TExclusionCase{"AnotherNameLikeIt", ".veltrane-0123.tmp", File("notes"), false, false}),
    [](const testing::TestParamInfo<TExclusionCase>& info) { return std::string(info.param.Title); });

}  // namespace
