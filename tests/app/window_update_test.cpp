// New entries after a check of a ".foh" list, and "Update List": where the new
// entries stand, that the check's verdict stays as it was, and what the update
// asks, writes and loads again.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "app/list_upkeep/check_report.h"
#include "hashlist/list_file.h"
#include "window_fixture.h"

namespace {

// The words a question put on its buttons, those it gave only.
std::string Words(const TButtonCaptions& buttons) {
  // Joins the non-empty captions with "|" in the order Ok, Cancel, Yes, No. Yes "Drop Missing" and
  // No "Keep Missing" with the others empty give "Drop Missing|Keep Missing".
  std::string words;
  for (const std::string& word : {buttons.Ok, buttons.Cancel, buttons.Yes, buttons.No}) {
    if (!word.empty()) words += (words.empty() ? "" : "|") + word;
  }
  return words;
}

class WindowUpdateTest : public TWindowTest {
 protected:
  // "tree" with a.txt and sub/c.txt, listed by an MD5 run; then 0.txt,
  // sub/d.txt and fresh/e.txt are added and sub/c.txt changes as `change` says.
  // Returns the list.
  std::string ListTreeThenChange(const std::string& change = "keep") {
    // The list is written before 0.txt, fresh, fresh/e.txt and sub/d.txt exist, so these four
    // entries are new to it. "fifo" keeps the name sub/c.txt but makes it a named pipe.
    Folder = Disk.MakeFolder("tree");
    WriteWholeFile(Folder + "/a.txt", "abc");
    WriteWholeFile(Disk.MakeFolder("tree/sub") + "/c.txt", "sea");
    std::string list = ListAndClear(Folder);
    WriteWholeFile(Folder + "/0.txt", "zero");
    WriteWholeFile(Folder + "/sub/d.txt", "dee");
    WriteWholeFile(Disk.MakeFolder("tree/fresh") + "/e.txt", "e");
    if (change == "remove") std::filesystem::remove(Folder + "/sub/c.txt");
    if (change == "alter") WriteWholeFile(Folder + "/sub/c.txt", "sea, altered");
    if (change == "fifo") {
      std::filesystem::remove(Folder + "/sub/c.txt");
      ::mkfifo((Folder + "/sub/c.txt").c_str(), 0644);
    }
    return list;
  }
  void CheckInWindow(const std::string& list) {
    // Showing new entries must be switched on before the drop.
    Window.SetShowsNewEntries(true);
    Drop({list});
    Window.btnRunClick();
    ASSERT_EQ(Window.inStatus(), vsEnd);
  }
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    const TFileTree& tree = Window.vst();
    for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
      // Hidden nodes are skipped, so this reflects the active filter; only the last path component
      // is kept.
      if (node->IsVisible()) names.emplace_back(node->Data.Name.substr(node->Data.Name.rfind('/') + 1));
    }
    return names;
  }

  std::string Folder;
};

// The first check, with new entries not shown, fixes the marks and the CSV report. The second
// check, with them shown, must yield the same report. The readouts still count only listed entries
// (1 fold, 2 files), while NewEntries counts 1 new folder (fresh) and 3 new files.
TEST_F(WindowUpdateTest, NewEntriesStandAtTheirPlaceMarkedNewAndLeaveTheCheckAsItWas) {
  std::string list = ListTreeThenChange();
  Drop({list});
  Window.btnRunClick();
  std::string checked = Marks(Window.vst());
  std::string report = ComposeCheckReport(Window.vst(), list, "MD5", rfCsv);
  EXPECT_EQ(checked, "tree:0 sub:0 c.txt:3 a.txt:3") << "the command line's window shows none";
  Port.Answers.push_back(IDYES);
  Window.btnClearClick();

  CheckInWindow(list);
  EXPECT_EQ(Marks(Window.vst()), "tree:0 fresh:8 e.txt:8 sub:0 c.txt:3 d.txt:8 0.txt:8 a.txt:3");
  EXPECT_EQ(Port.NewEntries, std::make_pair(1, 3));
  EXPECT_EQ(Port.ReadOuts[roFolds], "1");
  EXPECT_EQ(Port.ReadOuts[roFiles], "2");
  EXPECT_EQ(Port.ReadOuts[roPercent], "100%");
  EXPECT_TRUE(HasResult(Port.FilterBar, ncNew));
  EXPECT_EQ(ComposeCheckReport(Window.vst(), list, "MD5", rfCsv), report);

  // The ncNew filter shows the new entries together with their parent folders, tree and sub.
  Window.FilterButtonClick(ncNew);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"tree", "fresh", "e.txt", "sub", "d.txt", "0.txt"}));
  Window.FilterButtonClick(AllResults);
  EXPECT_EQ(Shown().size(), 8u);

  Port.Answers.push_back(IDYES);
  Window.btnClearClick();
  EXPECT_EQ(Port.NewEntries, std::make_pair(0, 0));
}

// After dropping the missing c.txt: a.txt is 1 kept, fresh, e.txt, d.txt and 0.txt are 4 new, and
// c.txt is 1 dropped. The new list is loaded right away, waiting, with 2 folds (sub, fresh) and 4
// files, while tree.old.foh holds the previous bytes.
TEST_F(WindowUpdateTest, UpdateDropsTheMissingAddsTheNewKeepsTheOldListAndLoadsTheNewOne) {
  std::string list = ListTreeThenChange("remove");
  std::string before = ReadWholeFile(list);
  CheckInWindow(list);
  ASSERT_TRUE(Window.CanUpdateList());

  Port.Messages.clear();
  Port.Answers.push_back(IDYES);  // drop the missing file
  Window.menuUpdateListClick();
  ASSERT_EQ(Port.Messages.size(), 2u);
  EXPECT_EQ(Port.Messages[0].Text, "1 listed files and folds are missing. Drop them from the list?");
  EXPECT_EQ(Port.Messages[0].Flags, WarningYesNoCancel);
  ASSERT_EQ(Port.Buttons.size(), 1u);
  EXPECT_EQ(Words(Port.Buttons[0]), "Drop Missing|Keep Missing") << "Cancel keeps its word";
  EXPECT_EQ(Port.Messages[1].Caption, "Information");
  EXPECT_EQ(Port.Messages[1].Text, "'" + list + "' is updated: 1 kept, 4 new, 0 renewed, 1 dropped, 0 unreadable.\r\n" +
                                       "The previous list is '" + Folder + "/tree.old.foh'.");
  EXPECT_EQ(ReadWholeFile(Folder + "/tree.old.foh"), before);

  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_EQ(Marks(Window.vst()), "tree:0 fresh:0 e.txt:1 sub:0 d.txt:1 0.txt:1 a.txt:1");
  EXPECT_EQ(Port.ReadOuts[roFolds], "2");
  EXPECT_EQ(Port.ReadOuts[roFiles], "4");
  Window.btnRunClick();
  EXPECT_EQ(Marks(Window.vst()), "tree:0 fresh:0 e.txt:3 sub:0 d.txt:3 0.txt:3 a.txt:3");
}

// IDCANCEL writes nothing in both cases. IDOK takes the altered c.txt as it is now (1 renewed).
// IDNO keeps the missing c.txt, so 2 are kept. The fifo asks nothing and is reported as unreadable
// under a Warning caption.
TEST_F(WindowUpdateTest, EachAnswerDecidesWhatTheUpdateWrites) {
  struct {
    const char* Change;
    std::vector<int> Answers;
    bool Written;
    const char* Counts;        // what the message tells, when written
    const char* Buttons = "";  // the words the question put on its buttons
    const char* Caption = "Information";
  } const cases[] = {
      {"alter", {IDCANCEL}, false, "", "Take Changed Files"},                                // BAD not taken
      {"alter", {IDOK}, true, "1 kept, 4 new, 1 renewed, 0 dropped", "Take Changed Files"},  // BAD taken as it is now
      {"remove", {IDCANCEL}, false, "", "Drop Missing|Keep Missing"},                        // missing: cancel
      {"remove", {IDNO}, true, "2 kept, 4 new, 0 renewed, 0 dropped", "Drop Missing|Keep Missing"},  // missing: kept
      // Nothing to ask; the file keeps its entry but is not said to be kept.
      {"fifo",
       {},
       true,
       "1 kept, 4 new, 0 renewed, 0 dropped, 1 unreadable.\r\n1 files could not be read",
       "",
       "Warning"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Change) + " answered " +
                 (c.Answers.empty() ? "nothing" : std::to_string(c.Answers.front())));
    std::string list = ListTreeThenChange(c.Change);
    std::string before = ReadWholeFile(list);
    CheckInWindow(list);
    std::string checked = Marks(Window.vst());
    Port.Messages.clear();
    Port.Buttons.clear();
    Port.Answers.assign(c.Answers.begin(), c.Answers.end());
    Window.menuUpdateListClick();
    // An empty queue shows the question consumed exactly the scripted answers.
    EXPECT_TRUE(Port.Answers.empty());
    EXPECT_EQ(Port.Buttons.empty() ? "" : Words(Port.Buttons.front()), std::string(c.Buttons));
    EXPECT_EQ(std::filesystem::exists(Folder + "/tree.old.foh"), c.Written);
    if (c.Written) {
      EXPECT_NE(Port.Messages.back().Text.find(c.Counts), std::string::npos) << Port.Messages.back().Text;
      EXPECT_EQ(Port.Messages.back().Caption, c.Caption);
      EXPECT_EQ(Window.inStatus(), vsWait);
    } else {
      EXPECT_EQ(ReadWholeFile(list), before);
      EXPECT_EQ(Port.Messages.size(), 1u) << "only the question";
      EXPECT_EQ(Marks(Window.vst()), checked) << "the window stays as the check left it";
      EXPECT_EQ(Window.inStatus(), vsEnd);
    }
    Port.Answers.push_back(IDYES);
    Window.btnClearClick();
    // Removing the folder lets the next case's ListTreeThenChange start from a fresh tree.
    std::filesystem::remove_all(Folder);
  }
}

TEST_F(WindowUpdateTest, UpdateAppliesOnlyAfterACheckOfAFohListAndWhileNothingRuns) {
  struct {
    VSTKind Kind;
    VSTStatus Status;
    bool Applies;
  } const states[] = {
      {vkblank, vsWait, false}, {vkCalc, vsEnd, false},  {vkCheck, vsWait, false}, {vkCheck, vsLoad, false},
      {vkCheck, vsCalc, false}, {vkCheck, vsStop, true}, {vkCheck, vsEnd, true},
  };
  for (const auto& s : states) {
    SCOPED_TRACE("state " + std::to_string(s.Kind) + "/" + std::to_string(s.Status));
    // Update applies only to a check of a ".foh" list that has stopped or ended; checking
    // AtState's folders removed after each state so the next one writes them anew.
    AtState(s.Kind, s.Status, [&] { EXPECT_EQ(Window.CanUpdateList(), s.Applies); });
    Port.Answers.push_back(IDYES);
    Window.btnClearClick();
    Port.Answers.clear();
    std::filesystem::remove_all(Disk.At("checked"));
    std::filesystem::remove_all(Disk.At("data"));
  }

  std::string folder = Disk.MakeFolder("old");
  WriteWholeFile(folder + "/a.txt", "abc");
  std::string legacy = folder + "/legacy.hsh";
  WriteWholeFile(legacy, HshList("MD5", 1, 1, {"$D:\\data", "900150983CD24FB0D6963F7D28E17F72 *a.txt"}));
  std::string standard = folder + "/list.md5";
  WriteWholeFile(standard, "900150983cd24fb0d6963f7d28e17f72  a.txt\n");
  // A legacy ".hsh" list and a plain md5 list are both checked in full, yet update must still be
  // refused, with its message.
  for (const std::string& list : {legacy, standard}) {
    Drop({list});
    Window.btnRunClick();
    EXPECT_FALSE(Window.CanUpdateList()) << list;
    Port.Messages.clear();
    Window.menuUpdateListClick();
    ASSERT_EQ(Port.Messages.size(), 1u);
    EXPECT_EQ(Port.Messages[0].Text, "Not allow this command in current state");
    Port.Answers.push_back(IDYES);
    Window.btnClearClick();
  }
}

}  // namespace
