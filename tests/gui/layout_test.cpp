// The main window as it stands on screen: every control at its place and size,
// the menus, the frame, and the rule that centres the windows it owns.

#include <QAction>
#include <QActionGroup>
#include <QCoreApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTreeView>

#include "form_fixture.h"
#include "gui/centring.h"
#include "gui/me_speed_button.h"
#include "gui/vst.h"

namespace {

// One control's expected place: its object name, geometry, tool tip, and a Tag that is checked
// only when the control is a TMeSpeedButton.
struct TPlace {
  const char* Name;
  QRect Bounds;  // within its band, or within the client area for a band
  const char* Hint;
  int Tag;
};

class LayoutTest : public TFormTest {
 protected:
  // Each test opens the window with no command line.
  LayoutTest() { Start(); }
};

TEST_F(LayoutTest, EveryControlStandsWhereTheWindowWasLaidOut) {
  // The three bands stack without gaps, 32 + 373 + 26 giving the client height of 431, and the
  // algorithm buttons step by 89, their width of 86 plus 3.
  const TPlace places[] = {
      {"Panel2", {0, 0, 632, 32}, "", 0},
      {"Panel3", {0, 32, 632, 373}, "", 0},
      {"Panel1", {0, 405, 632, 26}, "", 0},
      {"btnMD5", {7, 4, 86, 25}, "MD5", 1},
      {"btnWhirlpool", {96, 4, 86, 25}, "Whirlpool", 8},
      {"btnKeccak", {185, 4, 86, 25}, "Keccak256", -1},
      {"btnRIPEMD", {274, 4, 86, 25}, "RipeMD160", 2},
      {"btnSHA1", {363, 4, 86, 25}, "SHA-1", 3},
      {"btnSHA256", {452, 4, 86, 25}, "SHA-256", 5},
      {"btnSHA512", {541, 4, 86, 25}, "SHA-512", 7},
      {"Folds", {38, 3, 102, 20}, "", 0},
      {"Files", {173, 3, 102, 20}, "", 0},
      {"Percent", {280, 3, 51, 20}, "", 0},
      {"btnRun", {341, 2, 42, 22}, "Start (F5, Ctrl+R)", 0},
      {"btnStop", {384, 2, 42, 22}, "Stop (Esc)", 0},
      {"btnClear", {427, 2, 42, 22}, "Clear", 0},
      {"btnGreen", {480, 2, 30, 22}, "Good", -1},
      {"btnRED", {510, 2, 30, 22}, "Bad", -1},
      {"btnFUCHSIA", {540, 2, 30, 22}, "Miss", -1},
      {"btnGRAVY", {570, 2, 30, 22}, "Unreadable", -1},
      {"btnBLACK", {600, 2, 30, 22}, "All", -1},
  };
  // SCOPED_TRACE puts the control's name on each failure below.
  for (const TPlace& place : places) {
    SCOPED_TRACE(place.Name);
    QWidget* control = Find<QWidget>(place.Name);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), place.Bounds);
    EXPECT_EQ(control->toolTip().toStdString(), place.Hint);
    // Bands and read-outs skip the button checks below.
    if (auto* button = qobject_cast<TMeSpeedButton*>(control)) {
      EXPECT_EQ(button->Tag(), place.Tag);
      EXPECT_TRUE(button->CanDone());
      EXPECT_FALSE(button->isChecked());
      EXPECT_FALSE(button->CurrentLook().isNull()) << "every button shows a picture";
    }
  }
  EXPECT_EQ(Find<QWidget>("vst")->parentWidget(), Find<QWidget>("Panel3"));
  // The list fills the middle band from its origin.
  EXPECT_EQ(Find<QWidget>("vst")->geometry(), QRect(0, 0, 632, 373));
  // Before anything is loaded, each read-out shows "---".
  for (const char* readOut : {"Folds", "Files", "Percent"}) EXPECT_EQ(ReadOut(readOut), "---");
}

TEST_F(LayoutTest, TheWindowOpensAtItsLaidOutSizeWhichIsItsSmallest) {
  EXPECT_EQ(Form->windowTitle(), "Veltrane");
  // 431 is the three bands' heights together; the whole window adds the menu bar's height.
  EXPECT_EQ(Form->centralWidget()->size(), QSize(632, 431));
  EXPECT_EQ(Form->size(), QSize(632, 431 + Form->menuBar()->height()));
  // The opened size is the minimum, while the maximum width, above 10000, leaves the window free
  // to grow.
  EXPECT_EQ(Form->minimumSize(), Form->size());
  EXPECT_GT(Form->maximumWidth(), 10000);
  Qt::WindowFlags flags = Form->windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(QFontInfo(Form->font()).pixelSize(), 11);
}

// Grown, the list takes the room; the top band's buttons keep their place, and
// the bottom band keeps its height at the bottom, its read-outs at the left and
// its buttons at their distance from the right edge.
TEST_F(LayoutTest, AGrownWindowGivesTheRoomToTheList) {
  // Grown by these, the client area is 1000 by 700: 632 + 368 and 431 + 269.
  constexpr int Wider = 368;
  constexpr int Taller = 269;
  QHeaderView* header = Find<QTreeView>("vst")->header();
  // The columns' widths before growing, to compare after.
  int pathWidth = header->sectionSize(0);
  int checkWidth = header->sectionSize(1);
  Form->resize(Form->size() + QSize(Wider, Taller));
  QCoreApplication::processEvents();
  const std::pair<const char*, QRect> places[] = {
      {"Panel2", {0, 0, 632 + Wider, 32}},
      {"Panel3", {0, 32, 632 + Wider, 373 + Taller}},
      {"Panel1", {0, 405 + Taller, 632 + Wider, 26}},
      {"vst", {0, 0, 632 + Wider, 373 + Taller}},
      {"btnMD5", {7, 4, 86, 25}},
      {"btnSHA512", {541, 4, 86, 25}},
      {"Folds", {38, 3, 102, 20}},
      {"Percent", {280, 3, 51, 20}},
      {"btnRun", {341 + Wider, 2, 42, 22}},
      {"btnClear", {427 + Wider, 2, 42, 22}},
      {"btnGreen", {480 + Wider, 2, 30, 22}},
      {"btnBLACK", {600 + Wider, 2, 30, 22}},
  };
  for (const auto& [name, bounds] : places) EXPECT_EQ(Find<QWidget>(name)->geometry(), bounds) << name;
  // The path column takes all the extra width, while the Check column keeps its own.
  EXPECT_EQ(header->sectionSize(0), pathWidth + Wider) << "long names show whole";
  EXPECT_EQ(header->sectionSize(1), checkWidth);
  // Asking for 100 by 100 is held back by the minimum size.
  Form->resize(100, 100);
  EXPECT_EQ(Form->centralWidget()->size(), QSize(632, 431)) << "never smaller than laid out";
}

// The grey line between the columns of a file row stays beside the Check column
// when the window grows, as it stands in the laid-out window.
TEST_F(LayoutTest, AGrownWindowKeepsTheColumnLineAtTheCheckColumn) {
  std::string folder = Disk.MakeFolder("docs");
  Disk.MakeFile("docs/a.txt", 3);
  ASSERT_TRUE(Drop({folder}));
  State().vst().FullExpand();
  constexpr int Wider = 368;
  Form->resize(Form->size() + QSize(Wider, 0));
  QCoreApplication::processEvents();
  auto* list = Find<QTreeView>("vst");
  QImage shot = list->viewport()->grab().toImage();
  const QColor grey(213, 213, 213);
  // The line sits two pixels left of where the Check column starts; at the laid-out width that is
  // x 518, so grown by 368 it is at 886.
  const int line = list->header()->sectionViewportPosition(1) - 2;
  EXPECT_EQ(line, 518 + Wider);
  const int fileRow = TVst::RowHeight + 8;  // below the selected folder
  EXPECT_EQ(shot.pixelColor(line, fileRow), grey);
  EXPECT_NE(shot.pixelColor(518, fileRow), grey) << "no line left in the middle of the path";
}

TEST_F(LayoutTest, MenusHoldTheirCommandsInOrder) {
  // Lists each menu's captions in order, with a separator as "-".
  auto captions = [](const QMenu* menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu->actions()) {
      items.push_back(action->isSeparator() ? "-" : action->text().toStdString());
    }
    return items;
  };
  EXPECT_EQ(captions(Find<QMenu>("File1")),
            (std::vector<std::string>{"Open Fold...", "Open File...", "Compare With List...", "Save Report...",
                                      "Update List", "-", "Clear lists", "-", "Exit"}));
  EXPECT_EQ(captions(Find<QMenu>("Algorithm1")),
            (std::vector<std::string>{"MD5", "Whirlpool", "Keccak256", "RipeMD160", "SHA-1", "SHA-256", "SHA-512", "-",
                                      "BLAKE3", "XXH3-128"}));
  QAction* about = Find<QAction>("About1");
  EXPECT_EQ(about->text(), "?");
  EXPECT_EQ(about->menu(), nullptr) << "\"?\" is a command, not a menu";
  EXPECT_TRUE(Form->menuBar()->actions().contains(about));
  QActionGroup* group = Find<QAction>("menuSHA256")->actionGroup();
  ASSERT_NE(group, nullptr);
  // ExclusiveOptional allows at most one algorithm checked but also lets the checked one be
  // unchecked, leaving none chosen.
  EXPECT_EQ(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::ExclusiveOptional);
  // The two algorithms below the separator share the group, so choosing one unchecks any of the
  // seven above.
  EXPECT_EQ(Find<QAction>("menuBLAKE3")->actionGroup(), group);
  EXPECT_EQ(Find<QAction>("menuXXH3_128")->actionGroup(), group);
}

TEST(CentringTest, HalvesTruncateTowardZero) {
  struct TCase {
    QRect Owner;
    QSize Own;
    QPoint Expected;
  };
  // The origin centres the own size over the owner with halves truncated: 100 + (600 - 300) / 2 =
  // 250 and 50 + (400 - 120) / 2 = 190. In the third case (101 - 200) / 2 is -49, giving 50 - 49 =
  // 1. In the fourth, -500 + (200 - 100) / 2 gives -450.
  const TCase cases[] = {
      {{100, 50, 600, 400}, {300, 120}, {250, 190}},
      // (300 - 401) / 2 is -50, not -51.
      {{100, 50, 300, 400}, {401, 120}, {50, 190}},
      {{100, 50, 600, 101}, {300, 200}, {250, 1}},
      // Off the screen's left and top: never clamped.
      {{-500, -300, 200, 100}, {100, 50}, {-450, -275}},
  };
  for (const TCase& c : cases) EXPECT_EQ(CentredOrigin(c.Owner, c.Own), c.Expected);
}

}  // namespace
