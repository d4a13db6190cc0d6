// "Compare With List...": the loaded list marked against another list as a
// check marks it against the disk, without reading any file, in the states
// where a check's results may be replaced.

#include "app/list_upkeep/list_compare.h"

#include <filesystem>

#include "filelist/tree.h"
#include "window_fixture.h"

namespace {

class ListCompareTest : public TWindowTest {
 protected:
  // An MD5 list of "elsewhere/checked": a.txt as the checked list has it,
  // b.txt changed, and c.txt, which the checked list does not hold.
  std::string OtherList() {
    std::string folder = Disk.MakeFolder("elsewhere/checked");
    WriteWholeFile(folder + "/a.txt", "abc");
    WriteWholeFile(folder + "/b.txt", "hellO");
    WriteWholeFile(folder + "/c.txt", "new");
    return ListAndClear(folder);
  }
};

TEST_F(ListCompareTest, MarksEachEntryByTheOtherListAloneAndEndsTheCheck) {
  std::string other = OtherList();
  std::string list = LoadCheckList();
  // Nothing on disk is read: the files of both lists are gone.
  std::filesystem::remove(Disk.At("checked/a.txt"));
  std::filesystem::remove(Disk.At("checked/b.txt"));
  std::filesystem::remove_all(Disk.At("elsewhere/checked/c.txt"));

  ASSERT_TRUE(Window.CompareWithListChosen(other));
  EXPECT_EQ(Marks(Window.vst()), "checked:0 a.txt:3 b.txt:4 c.txt:8");
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Port.NewEntries, std::make_pair(0, 1));
  const TResultDetails* details = Window.vst().ResultDetailsOf(Node("b.txt"));
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->Computed, "06612C0D9C73D47A7042AFD7024D7C82");  // MD5 of "hellO"
  EXPECT_EQ(Node("b.txt")->Data.Reason, rrOtherListDigest);
  EXPECT_FALSE(Window.CanUpdateList()) << "marks from another list say nothing of the disk";

  // Compared again, with the list itself: the new entries of the first comparison go.
  ASSERT_TRUE(Window.CompareWithListChosen(list));
  EXPECT_EQ(Marks(Window.vst()), "checked:0 a.txt:3 b.txt:3");
  EXPECT_EQ(Port.NewEntries, std::make_pair(0, 0));
}

TEST_F(ListCompareTest, ListsOfTwoAlgorithmsAreNotCompared) {
  std::string folder = Disk.MakeFolder("sha1/checked");
  WriteWholeFile(folder + "/a.txt", "abc");
  Drop({folder});
  Choose(abSHA1);
  Window.btnRunClick();
  Port.Answers.push_back(IDYES);
  Window.btnClearClick();
  LoadCheckList();
  std::string before = Marks(Window.vst());

  EXPECT_FALSE(Window.CompareWithListChosen(folder + "/checked.foh"));
  ASSERT_FALSE(Port.Messages.empty());
  EXPECT_NE(Port.Messages.back().Text.find("its digests are SHA1, the list's are MD5"), std::string::npos)
      << Port.Messages.back().Text;
  EXPECT_EQ(Marks(Window.vst()), before);
  EXPECT_EQ(Window.inStatus(), vsWait);
}

TEST_F(ListCompareTest, AppliesToALoadedListWhileNothingRunsOrLoads) {
  struct {
    VSTKind Kind;
    VSTStatus Status;
    bool Applies;
  } const states[] = {
      {vkblank, vsWait, false}, {vkCalc, vsEnd, false},  {vkCheck, vsWait, true}, {vkCheck, vsLoad, false},
      {vkCheck, vsCalc, false}, {vkCheck, vsStop, true}, {vkCheck, vsEnd, true},
  };
  for (const auto& s : states) {
    SCOPED_TRACE("state " + std::to_string(s.Kind) + "/" + std::to_string(s.Status));
    AtState(s.Kind, s.Status, [&] { EXPECT_EQ(Window.CanCompareWithList(), s.Applies); });
    Port.Answers.push_back(IDYES);
    Window.btnClearClick();
    Port.Answers.clear();
    std::filesystem::remove_all(Disk.At("checked"));
    std::filesystem::remove_all(Disk.At("data"));
  }
}

// Lists made on two machines: each entry by its path below its own list's folder.
TEST(MarkAgainstList, PathsAreTakenBelowEachListsFolder) {
  struct TCase {
    const char* Path;
    const char* Folder;
    const char* Relative;
  } const cases[] = {
      {"/srv/nas/photos/2013/a.jpg", "/srv/nas/photos", "2013/a.jpg"},
      {"/srv/nas/photos", "/srv/nas/photos", ""},
      {"/srv/nas/photos2/a.jpg", "/srv/nas/photos", "/srv/nas/photos2/a.jpg"},
      {"/a.jpg", "/", "a.jpg"},
  };
  for (const TCase& c : cases) EXPECT_EQ(PathInListFolder(c.Path, c.Folder), c.Relative) << c.Path;
}

}  // namespace
