// A run in the window: Stop acts within one chunk and Run resumes; closing the
// window during a run stops it and writes nothing more; the title and the
// Percent hint show the run's figures while it goes on; the selected row shows
// where the run is and how far it has read.

#include <QLabel>
#include <cmath>
#include <filesystem>
#include <regex>
#include <thread>

#include "filelist/tree.h"
#include "form_fixture.h"
#include "gui/cell_paint.h"
#include "gui/list_pictures.h"
#include "gui/run_caption.h"
#include "gui/vst.h"

namespace {

class RunTest : public TFormTest {
 protected:
  RunTest() {
    Start();
    Folder = Disk.MakeFolder("big");
    // Large enough that the run lets events through several times, which it does by time.
    Disk.MakeFile("big/large.bin", 128 * 0x80000);
    EXPECT_TRUE(Drop({Folder}));
    Click("btnMD5");
  }

  const TFileNode& Large() const { return State().vst().GetFirstChild(State().vst().GetFirst())->Data; }

  // Acts once the run is inside the large file.
  std::unique_ptr<TWhilePumping> InsideTheFile(std::function<void()> act) {
    return std::make_unique<TWhilePumping>([this, act = std::move(act)] {
      if (State().inStatus() != vsCalc || Large().Progress <= 0) return false;
      act();
      return true;
    });
  }

  std::string Folder;
};

TEST_F(RunTest, StopActsWithinTheFileAndRunResumes) {
  auto stop = InsideTheFile([this] { Click("btnStop"); });
  Click("btnRun");
  ASSERT_TRUE(stop->Done());
  EXPECT_EQ(State().inStatus(), vsStop);
  EXPECT_LT(Large().Progress, Large().Size) << "stopped before the file's end";
  EXPECT_FALSE(std::filesystem::exists(Folder + "/big.foh"));

  Click("btnRun");
  EXPECT_EQ(State().inStatus(), vsEnd);
  EXPECT_EQ(ReadOut("Percent"), "100%");
  EXPECT_TRUE(std::filesystem::exists(Folder + "/big.foh"));
  EXPECT_TRUE(Boxes.Shown.empty());
}

TEST_F(RunTest, ClosingDuringARunStopsItAndWritesNoList) {
  auto close = InsideTheFile([this] { Form->close(); });
  Click("btnRun");
  ASSERT_TRUE(close->Done());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(State().inStatus(), vsStop);
  EXPECT_LT(Large().Progress, Large().Size);
  EXPECT_FALSE(std::filesystem::exists(Folder + "/big.foh"));
}

TEST_F(RunTest, TheTitleShowsTheRunsFiguresUntilItStopsOrEnds) {
  QString title, hint;
  bool waited = false;
  TWhilePumping watch([&] {
    if (State().inStatus() != vsCalc || Large().Progress <= 0) return false;
    // Time enough for the figures to be due; the run goes on after it.
    if (!waited) {
      std::this_thread::sleep_for(2 * TRunCaption::ShowInterval);
      waited = true;
      return false;
    }
    if (Form->windowTitle() == QStringLiteral("Veltrane")) return false;
    title = Form->windowTitle();
    hint = Find<QLabel>("Percent")->toolTip();
    Click("btnStop");
    return true;
  });
  Click("btnRun");
  ASSERT_TRUE(watch.Done());
  EXPECT_TRUE(std::regex_match(title.toStdString(),
                               std::regex(R"(Veltrane - \d{1,2}% - [0-9.]+ [kMG]?B/s - (\d+:)?\d+:\d\d left)")))
      << title.toStdString();
  EXPECT_TRUE(std::regex_match(hint.toStdString(),
                               std::regex(R"(0 of 1 files, [0-9.]+ [kM]?B of 67\.1 MB, [0-9.]+ MB/s, .+ left)")))
      << hint.toStdString();
  EXPECT_EQ(State().inStatus(), vsStop);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Veltrane")) << "the plain caption once stopped";

  Click("btnRun");
  EXPECT_EQ(State().inStatus(), vsEnd);
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("Veltrane")) << "and once the run is over";
  EXPECT_TRUE(Find<QLabel>("Percent")->toolTip().isEmpty());
}

// Within a step or two of `expected` in each channel, as blending rounds.
::testing::AssertionResult Near(const QColor& seen, const QColor& expected) {
  if (std::abs(seen.red() - expected.red()) <= 2 && std::abs(seen.green() - expected.green()) <= 2 &&
      std::abs(seen.blue() - expected.blue()) <= 2) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "seen " << seen.name().toStdString() << ", expected "
                                       << expected.name().toStdString();
}

// `under` seen through `wash`, laid over it with the wash's alpha.
QColor Through(const QColor& wash, const QColor& under) {
  double a = wash.alphaF();
  auto mix = [a](int over, int below) { return static_cast<int>(std::lround(over * a + below * (1 - a))); };
  return QColor(mix(wash.red(), under.red()), mix(wash.green(), under.green()), mix(wash.blue(), under.blue()));
}

// A file added on its own is the one root, selected by the loading: the most
// common run of all.
class SelectedRowTest : public TFormTest {};

TEST_F(SelectedRowTest, ASelectedFileMidRunShowsTheTintAndTheBarThroughTheSelection) {
  Start();
  EXPECT_TRUE(Drop({Disk.MakeFile("large.bin", 128 * 0x80000)}));
  Click("btnMD5");
  TVst* view = Find<TVst>("vst");
  const TTreeNode* root = State().vst().GetFirst();
  ASSERT_EQ(State().vst().GetFirstSelected(), root);
  QImage shot;
  int bar = 0;
  // Taken while the bar ends well short of the column line.
  TWhilePumping grab([&] {
    const TFileNode& record = root->Data;
    if (State().CurrentNode() != root || record.Progress < record.Size / 5) return false;
    bar = ProgressBarWidth(record.Progress, record.Size);
    shot = view->viewport()->grab().toImage();
    return true;
  });
  Click("btnRun");
  ASSERT_TRUE(grab.Done());
  ASSERT_GT(bar, 100);
  ASSERT_LT(bar, 400);

  const QColor wash = [&] {
    QColor highlight = view->palette().color(QPalette::Highlight);
    highlight.setAlpha(96);
    return highlight;
  }();
  const QImage gradient = ListPictures(1).Progress().toImage();
  // Above the name and its picture.
  int y = view->visualRect(view->IndexOf(root)).top() + 1;
  for (int x : {1, bar / 2, bar}) {
    EXPECT_TRUE(Near(shot.pixelColor(x, y), Through(wash, gradient.pixelColor(x - 1, 1)))) << "the bar at x " << x;
  }
  const QColor tint(255, 249, 176);
  for (int x : {bar + 20, 500, 600}) {
    EXPECT_TRUE(Near(shot.pixelColor(x, y), Through(wash, tint))) << "the current node's tint at x " << x;
  }
  EXPECT_NE(shot.pixelColor(1, y), shot.pixelColor(bar, y)) << "the bar's colours run across it";
}

}  // namespace
