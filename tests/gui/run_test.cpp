// A run in the window: Stop acts within one chunk and Run resumes, reading on
// from where the Stop left the file; closing the window during a run stops it
// and writes nothing more; the title and the Percent hint show the run's
// figures while it goes on; the selected row shows where the run is and how
// far it has read.

#include <QLabel>
#include <filesystem>
#include <regex>

#include "bytes_read.h"
#include "filelist/tree.h"
#include "form_fixture.h"
#include "gui/cell_paint.h"
#include "gui/list_pictures.h"
#include "gui/vst.h"

namespace {

class RunFixture : public TFormTest {
 protected:
  RunFixture() {
    Start();
    Folder = Disk.MakeFolder("big");
    // Large enough that the run lets events through several times, which it does by time.
    Disk.MakeFile("big/large.bin", 128 * 0x80000);
    EXPECT_TRUE(Drop({Folder}));
    Click("btnMD5");
  }

  const TFileNode& Large() const { return LargeNode()->Data; }
  const TTreeNode* LargeNode() const { return State().vst().GetFirstChild(State().vst().GetFirst()); }
  std::int64_t LargeRead() const { return State().vst().ProgressOf(LargeNode()); }

  // Acts once the run is inside the large file.
  std::unique_ptr<TWhilePumping> InsideTheFile(std::function<void()> act) {
    return std::make_unique<TWhilePumping>([this, act = std::move(act)] {
      if (State().inStatus() != vsCalc || LargeRead() <= 0) return false;
      act();
      return true;
    });
  }

  std::string Folder;
};
using RunTest = TWithReaders<RunFixture>;
INSTANTIATE_TEST_SUITE_P(Readers, RunTest, ::testing::ValuesIn(ReaderChoices()), ReadersName);

TEST_P(RunTest, StopActsWithinTheFileAndRunResumes) {
  auto stop = InsideTheFile([this] { Click("btnStop"); });
  Click("btnRun");
  ASSERT_TRUE(stop->Done());
  EXPECT_EQ(State().inStatus(), vsStop);
  EXPECT_LT(LargeRead(), Large().Size) << "stopped before the file's end";
  EXPECT_FALSE(std::filesystem::exists(Folder + "/big.foh"));

  Click("btnRun");
  EXPECT_EQ(State().inStatus(), vsEnd);
  EXPECT_EQ(ReadOut("Percent"), "100%");
  EXPECT_TRUE(std::filesystem::exists(Folder + "/big.foh"));
  EXPECT_TRUE(Boxes.Shown.empty());
}

// Readers show how far they got only now and then, so the bytes the process
// reads tell what the resumed run read.
TEST_P(RunTest, RunAfterAStopReadsOnlyTheRestOfTheFile) {
  const std::int64_t size = Large().Size;
  std::int64_t shown = -1;
  TWhilePumping stop([&] {
    if (State().inStatus() != vsCalc || LargeRead() < size / 4) return false;
    shown = LargeRead();
    Click("btnStop");
    return true;
  });
  Click("btnRun");
  ASSERT_TRUE(stop.Done());
  ASSERT_EQ(State().inStatus(), vsStop);

  const std::int64_t readBefore = BytesReadSoFar();
  Click("btnRun");
  const std::int64_t read = BytesReadSoFar() - readBefore;
  EXPECT_EQ(State().inStatus(), vsEnd);
  // The rest of the file, and whatever the window reads for itself meanwhile.
  EXPECT_LE(read, size - shown + 1024 * 1024) << "read again what was read before the Stop";
  EXPECT_TRUE(std::filesystem::exists(Folder + "/big.foh"));
}

TEST_P(RunTest, ClosingDuringARunStopsItAndWritesNoList) {
  auto close = InsideTheFile([this] { Form->close(); });
  Click("btnRun");
  ASSERT_TRUE(close->Done());
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(State().inStatus(), vsStop);
  EXPECT_LT(LargeRead(), Large().Size);
  EXPECT_FALSE(std::filesystem::exists(Folder + "/big.foh"));
}

TEST_P(RunTest, TheTitleShowsTheRunsFiguresUntilItStopsOrEnds) {
  QString title, hint;
  QString before;  // the title as the run is first seen inside the file
  TWhilePumping watch([&] {
    if (State().inStatus() != vsCalc || LargeRead() <= 0) return false;
    // Figures shown before the file's first chunk was counted tell no speed
    // yet; the next ones, a show interval later by the window's clock, do.
    if (before.isNull()) {
      before = Form->windowTitle();
      return false;
    }
    if (Form->windowTitle() == before) return false;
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

// A file added on its own is the one root, selected by the loading: the most
// common run of all.
class SelectedRowFixture : public TFormTest {
 protected:
  SelectedRowFixture() { Start(); }
};
using SelectedRowTest = TWithReaders<SelectedRowFixture>;
INSTANTIATE_TEST_SUITE_P(Readers, SelectedRowTest, ::testing::ValuesIn(ReaderChoices()), ReadersName);

TEST_P(SelectedRowTest, ASelectedFileMidRunShowsTheTintAndTheBarInsideTheSelectionFrame) {
  EXPECT_TRUE(Drop({Disk.MakeFile("large.bin", 128 * 0x80000)}));
  Click("btnMD5");
  TVst* view = Find<TVst>("vst");
  const TTreeNode* root = State().vst().GetFirst();
  ASSERT_EQ(State().vst().GetFirstSelected(), root);
  QImage shot;
  int bar = 0;
  // Taken while the bar ends well short of the column line.
  TWhilePumping grab([&] {
    const std::int64_t read = State().vst().ProgressOf(root);
    if (State().CurrentNode() != root || read < root->Data.Size / 4) return false;
    bar = ProgressBarWidth(read, root->Data.Size);
    shot = view->viewport()->grab().toImage();
    return true;
  });
  Click("btnRun");
  ASSERT_TRUE(grab.Done());
  ASSERT_GE(bar, 154);
  ASSERT_LT(bar, 400);

  const QImage gradient = ListPictures(1).Progress().toImage();
  const QColor selection = view->palette().color(QPalette::Highlight);
  QRect row = view->visualRect(view->IndexOf(root));
  int y = row.top() + 8;
  // Right of the name, the bar and the tint in their own colours.
  for (int x : {bar - 40, bar}) EXPECT_EQ(shot.pixelColor(x, y), gradient.pixelColor(x - 1, 8)) << "the bar at x " << x;
  for (int x : {bar + 20, 500, 600}) EXPECT_EQ(shot.pixelColor(x, y), QColor(255, 249, 176)) << "the tint at x " << x;
  // The selection frames them.
  for (QPoint at :
       {QPoint(300, row.top()), QPoint(300, row.top() + 1), QPoint(300, row.bottom()), QPoint(0, y), QPoint(1, y)}) {
    EXPECT_EQ(shot.pixelColor(at), selection) << "the frame at " << at.x() << ", " << at.y();
  }
}

}  // namespace
