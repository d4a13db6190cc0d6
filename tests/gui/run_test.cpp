// A run in the window: Stop acts within one chunk and Run resumes; closing the
// window during a run stops it and writes nothing more; the title and the
// Percent hint show the run's figures while it goes on.

#include <QLabel>
#include <filesystem>
#include <regex>
#include <thread>

#include "filelist/tree.h"
#include "form_fixture.h"
#include "gui/run_caption.h"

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

}  // namespace
