// The context menu's items by state and node, and its clipboard commands
// through the real clipboard.

#include "gui/list_menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include "filelist/assertion.h"
#include "gui/menu_rules.h"
#include "list_view_fixture.h"

namespace {

TFileNode Entry(NodeLayout layout, std::uint8_t isFile) {
  TFileNode record;
  record.Layout = layout;
  record.IsFile = isFile;
  return record;
}

// Which items show: "D" Delete, "8" its separator, "E" Expand All, "C" Collapse
// All, "6" the copy separator, "c" Copy, "p" Paste; "x" when no menu opens.
std::string Shown(const TMenuItems& items) {
  std::string shown;
  if (items.mDelete) shown += 'D';
  if (items.mN8) shown += '8';
  if (items.mExpandAll) shown += 'E';
  if (items.mCollapseAll) shown += 'C';
  if (items.mN6) shown += '6';
  if (items.mCopy) shown += 'c';
  if (items.mPaste) shown += 'p';
  return shown;
}

TEST(MenuRulesTest, ItemsFollowKindStatusAndNode) {
  struct {
    VSTKind Kind;
    VSTStatus Status;
    TFileNode Record;
    bool Root;
    std::string Shown;
  } const cases[] = {
      {vkCalc, vsWait, Entry(nlTree, 1), false, "EC"},     // a file inside a folder: nothing to delete
      {vkCalc, vsWait, Entry(nlTree, 0), true, "D8EC"},    // a root: Delete and its separator
      {vkblank, vsWait, Entry(nlTree, 1), true, "D8EC"},   // a file root
      {vkCalc, vsEnd, Entry(nlTree, 1), false, "EC6cp"},   // a finished file: copy and compare
      {vkCalc, vsEnd, Entry(nlTree, 0), true, "EC"},       // a finished folder
      {vkCheck, vsWait, Entry(nlTree, 0), false, "EC"},    // a folder of a check list: no mN6
      {vkCheck, vsEnd, Entry(nlTree, 1), false, "EC6cp"},  // a checked file
      {vkCheck, vsWait, Entry(nlFlat, 1), true, "cp"},     // ".hsh": no Expand or Collapse All
      {vkCalc, vsCalc, Entry(nlTree, 1), false, "x"},     {vkCalc, vsStop, Entry(nlTree, 1), false, "x"},
      {vkCheck, vsCalc, Entry(nlTree, 1), false, "x"},    {vkCheck, vsStop, Entry(nlTree, 1), false, "x"},
  };
  for (const auto& c : cases) {
    TMenuItems items;
    bool opens = SetMenuItems(items, c.Kind, c.Status, c.Record, c.Root, true);
    EXPECT_EQ(opens ? Shown(items) : "x", c.Shown) << "kind " << int(c.Kind) << " status " << int(c.Status);
  }
}

TEST(MenuRulesTest, ItemsNotSetKeepTheLastOpeningsStateAndPasteNeedsText) {
  TMenuItems items;
  ASSERT_TRUE(SetMenuItems(items, vkCheck, vsEnd, Entry(nlFlat, 1), true, false));
  EXPECT_FALSE(items.mPasteEnabled);
  // A calculation list does not set Expand and Collapse All: the flat entry's opening hid them.
  ASSERT_TRUE(SetMenuItems(items, vkCalc, vsWait, Entry(nlTree, 0), true, true));
  EXPECT_EQ(Shown(items), "D");
  EXPECT_FALSE(items.mPasteEnabled) << "vsWait of a calculation list leaves Paste's state alone";
}

TEST(MenuRulesTest, StatesTheCommandsNeverProduceAreAssertionFailures) {
  TMenuItems items;
  EXPECT_THROW(SetMenuItems(items, vkCalc, vsLoad, Entry(nlTree, 1), false, true), TAssertionFailure);
  EXPECT_THROW(SetMenuItems(items, vkCheck, vsEnd, Entry(0, 1), false, true), TAssertionFailure);
  EXPECT_THROW(SetMenuItems(items, vkCheck, vsEnd, Entry(nlTree, 2), false, true), TAssertionFailure);
  EXPECT_THROW(SetMenuItems(items, VSTKind(3), vsEnd, Entry(nlTree, 1), false, true), TAssertionFailure);
}

class ListMenuTest : public TListViewTest {
 protected:
  ~ListMenuTest() override { View.PopupMenu1().close(); }
  QAction* Item(const char* name) { return View.PopupMenu1().findChild<QAction*>(name); }
  void RightClick(const std::string& name) {
    QPoint where = RowPoint(name);
    View.vstMouseDown(Qt::RightButton, where);
    View.vstMouseUp(Qt::RightButton, where);
  }
  TShownMessage LastMessage() {
    if (Port.Messages.empty()) return {"", "no message", 0};
    return Port.Messages.back();
  }
  // Paste is enabled by the opening of the menu, so each paste opens it anew.
  void PasteOn(const std::string& name) {
    View.PopupMenu1().close();
    RightClick(name);
    Item("mPaste")->trigger();
  }
};

TEST_F(ListMenuTest, ARightClickSelectsTheNodeAndOpensTheMenuForIt) {
  std::string folder = LoadDataFolder();
  Window.vst().FullExpand();
  RightClick("a.txt");
  EXPECT_EQ(Window.vst().GetFirstSelected(), Node("a.txt"));
  EXPECT_TRUE(View.PopupMenu1().isVisible());
  EXPECT_FALSE(Item("mDelete")->isVisible());
  EXPECT_FALSE(Item("mN8")->isVisible());
  EXPECT_FALSE(Item("mCopy")->isVisible());
  View.PopupMenu1().close();

  RightClick(folder);
  EXPECT_TRUE(Item("mDelete")->isVisible());
  EXPECT_TRUE(Item("mN8")->isVisible());
  View.PopupMenu1().close();

  View.vstMouseUp(Qt::LeftButton, RowPoint(folder));
  EXPECT_FALSE(View.PopupMenu1().isVisible()) << "only the right button opens it";
}

TEST_F(ListMenuTest, DeletingTheOnlyRootReturnsTheWindowToBlank) {
  std::string folder = LoadDataFolder();
  RightClick(folder);
  Item("mDelete")->trigger();
  EXPECT_TRUE(Window.vst().IsEmpty());
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(View.model()->rowCount(), 0);
}

TEST_F(ListMenuTest, DuringARunARightClickOpensNothing) {
  AtState(vkCalc, vsCalc, [&] {
    QCoreApplication::processEvents();
    View.vstMouseUp(Qt::RightButton, View.visualRect(View.IndexOf(Window.vst().GetFirst())).center());
    EXPECT_FALSE(View.PopupMenu1().isVisible());
  });
}

TEST_F(ListMenuTest, CopyThenPasteCompareTheDigestThroughTheClipboard) {
  LoadDataFolder();
  Choose(abMD5);
  Window.btnRunClick();
  ASSERT_EQ(Window.inStatus(), vsEnd);
  Window.vst().FullExpand();
  const std::string digest = Node("a.txt")->Data.Digest;
  ASSERT_EQ(digest, "900150983CD24FB0D6963F7D28E17F72");
  QClipboard& clipboard = *QGuiApplication::clipboard();

  RightClick("a.txt");
  ASSERT_TRUE(Item("mCopy")->isVisible());
  Item("mCopy")->trigger();
  EXPECT_EQ(clipboard.text().toStdString(), digest);

  PasteOn("a.txt");
  EXPECT_EQ(LastMessage().Caption, "Information");
  EXPECT_EQ(LastMessage().Flags, 0x40u);
  EXPECT_EQ(LastMessage().Text, "Paste value:\r\n" + digest + "\r\n\r\nHash value:\r\n" + digest);

  clipboard.setText(QString::fromStdString(digest).toLower());
  PasteOn("a.txt");
  EXPECT_EQ(LastMessage().Caption, "Information");

  clipboard.setText(QString::fromStdString(digest + "\r\n"));
  PasteOn("a.txt");
  EXPECT_EQ(LastMessage().Caption, "Error");
  EXPECT_EQ(LastMessage().Flags, 0x10u);
}

TEST_F(ListMenuTest, PasteIsDisabledWithAnImageOnTheClipboardAndCopyOfNoDigestKeepsTheClipboard) {
  LoadCheckList();
  Window.vst().FullExpand();
  QImage picture(4, 4, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QGuiApplication::clipboard()->setImage(picture);
  RightClick("a.txt");
  EXPECT_TRUE(Item("mPaste")->isVisible());
  EXPECT_FALSE(Item("mPaste")->isEnabled());
  View.PopupMenu1().close();

  QGuiApplication::clipboard()->setText("kept");
  Node("a.txt")->Data.Digest.clear();
  RightClick("a.txt");
  Item("mCopy")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
}

TEST_F(ListMenuTest, AFolderOfACheckListOffersOnlyExpandAndCollapseAll) {
  LoadCheckedPhotos();
  Window.vst().FullCollapse();
  RightClick(Window.vst().GetFirst()->Data.Name);
  EXPECT_TRUE(Item("mExpandAll")->isVisible());
  EXPECT_TRUE(Item("mCollapseAll")->isVisible());
  EXPECT_FALSE(Item("mN6")->isVisible());
  EXPECT_FALSE(Item("mCopy")->isVisible());
  Item("mExpandAll")->trigger();
  QCoreApplication::processEvents();
  EXPECT_TRUE(View.isExpanded(IndexOf("sub")));
  Item("mCollapseAll")->trigger();
  QCoreApplication::processEvents();
  EXPECT_FALSE(View.isExpanded(IndexOf("sub")));
}

// Collapse All and Expand All, whatever row is selected: the rows the view
// shows, its expand marks and the tree's flags all agree, and one click on a
// root's mark opens just that root.
class CollapseAllTest : public ListMenuTest, public testing::WithParamInterface<const char*> {
 protected:
  // The rows the view shows, top to bottom, by their text.
  std::vector<std::string> ShownRows() {
    QCoreApplication::processEvents();
    std::vector<std::string> rows;
    for (QModelIndex row = View.model()->index(0, 0); row.isValid(); row = View.indexBelow(row)) {
      rows.push_back(View.model()->data(row).toString().toStdString());
    }
    return rows;
  }
  void ExpectMarksAgreeWithTheTree() {
    for (const TTreeNode* node = Window.vst().GetFirst(); node; node = Window.vst().GetNext(node)) {
      QModelIndex index = View.IndexOf(node);
      if (index.isValid() && node->ChildCount()) {
        EXPECT_EQ(View.isExpanded(index), node->IsExpanded()) << node->Data.Name;
      }
    }
  }
  // The item of the menu opened on the row with this name ("photos" is the root).
  void Menu(const std::string& row, const char* item) {
    RightClick(row == "photos" ? Window.vst().GetFirst()->Data.Name.Text() : row);
    Item(item)->trigger();
    View.PopupMenu1().close();
  }
};

TEST_P(CollapseAllTest, LeavesWhatIsShownAndTheExpandMarksInAgreement) {
  LoadCheckedPhotos();
  View.SetTreeColor(Port.TreeColor);
  Window.vst().FullExpand();
  Menu(GetParam(), "mCollapseAll");
  EXPECT_EQ(ShownRows(), std::vector<std::string>{"photos"});
  ExpectMarksAgreeWithTheTree();
  EXPECT_EQ(Window.vst().GetFirstSelected(), Window.vst().GetFirst()) << "the selection stays in sight";
  QImage shot = Shot();
  for (int x = 20; x < 500; x += 40) {
    EXPECT_EQ(shot.pixelColor(x, TVst::RowHeight + 8), QColor(243, 255, 215)) << "no row below the root, x " << x;
  }

  // One click on the root's mark opens the root, and nothing below it.
  QRect root = View.visualRect(View.IndexOf(Window.vst().GetFirst()));
  QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, QPoint(root.left() - TVst::TreeIndent / 2, root.center().y()));
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"photos", "other", "sub", "a.txt", "b.txt"}));
  ExpectMarksAgreeWithTheTree();

  Menu("photos", "mExpandAll");
  EXPECT_EQ(ShownRows(), (std::vector<std::string>{"photos", "other", "d.txt", "sub", "c.txt", "a.txt", "b.txt"}));
  ExpectMarksAgreeWithTheTree();
}

INSTANTIATE_TEST_SUITE_P(SelectedRows, CollapseAllTest, testing::Values("photos", "sub", "c.txt", "a.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           return name.substr(0, name.find('.'));
                         });

}  // namespace
