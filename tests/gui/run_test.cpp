// A run in the window: Stop acts within one chunk and Run resumes; closing the
// window during a run stops it and writes nothing more.

#include <filesystem>

#include "filelist/tree.h"
#include "form_fixture.h"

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

}  // namespace
