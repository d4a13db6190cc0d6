// Figures for the list on screen, on Qt's offscreen platform with the view at
// the window's size:
// - a list of 100,000 files (100 folders of 1,000): the view built after the
//   loading, a page scrolled, a filter applied and cleared, a full repaint of
//   the rows while a file is half read (goal: each under 100 ms), and the heap
//   the view takes beside the node tree (goal: the window's list within 1.5x
//   of the tree's own);
// - a run over 100,000 files of 1 KiB on disk in the window against
//   `veltrane-cli create` on the same tree (goal: at most 10% slower).
// Each timing is the best of a few rounds; the data lives under /tmp and is
// removed at the end.

#include <malloc.h>
#include <stdlib.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "app/run/run_reading.h"
#include "app/unseen_window_port.h"
#include "bench_files.h"
#include "filelist/tree.h"
#include "gui/vst.h"
#include "hashlist/list_date.h"
#include "timed_command.h"

namespace {

constexpr int Folders = 100;
constexpr int FilesPerFolder = 1000;
constexpr int Rounds = 5;

template <typename Step>
double BestOf(Step step) {
  double best = 1e9;
  for (int round = 0; round < Rounds; ++round) {
    TClock::time_point start = TClock::now();
    step();
    best = std::min(best, SecondsSince(start));
  }
  return best;
}

// Large blocks come from mmap and are counted apart from the heap proper.
std::size_t HeapInUse() {
  struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

// The window as the run control sees it: the view for the list, pumping
// through Qt's event loop, every question answered Yes.
class TBenchPort final : public TUnseenWindowPort {
 public:
  int ShowMessageBox(const std::string&, const std::string&, unsigned flags) override {
    return flags == WarningYesNo ? IDYES : IDOK;
  }
  void PumpEvents() override { QCoreApplication::processEvents(); }
  void SetTreeLook(bool lines, int indent) override {
    if (View) View->SetTreeLook(lines, indent);
  }
  void SetTreeColor(std::uint32_t colour) override {
    if (View) View->SetTreeColor(colour);
  }
  void RepaintNode(const TTreeNode* node) override {
    if (View) View->RepaintNode(node);
  }

  TVst* View = nullptr;
};

struct TWindow {
  TBenchPort Port;
  TLocalDate Dates;
  TMainWindow State{Port, Dates};
  std::unique_ptr<TVst> List;

  explicit TWindow(bool showList = true) {
    State.FormCreate();
    // The readers the window's program and the command line take: VELTRANE_JOBS, else one per core.
    State.SetRunReading(RunReadingFromEnvironment());
    if (!showList) return;
    List = std::make_unique<TVst>(State, Port, nullptr);
    Port.View = List.get();
    List->resize(632, 373);
    List->show();
    QCoreApplication::processEvents();
  }
};

// 100 folders of 1,000 files under one root, as a scan leaves them; every
// tenth file bad, the others good.
void FillTree(TFileTree& tree) {
  auto add = [&tree](TTreeNode* parent, std::string name, std::uint8_t isFile) {
    TTreeNode* node = tree.InsertNode(parent ? parent : tree.RootNode(), amAddChildLast);
    node->Data = {.Layout = nlTree,
                  .IsFile = isFile,
                  .Depth = std::uint8_t(parent ? parent->Data.Depth + 1 : 0),
                  .Name = std::move(name),
                  .Size = -1};
    return node;
  };
  TTreeNode* root = add(nullptr, "/srv/photos", 0);
  for (int folder = 0; folder < Folders; ++folder) {
    TTreeNode* sub = add(root, "d" + std::to_string(folder), 0);
    for (int file = 0; file < FilesPerFolder; ++file) {
      TTreeNode* node = add(sub, "f" + std::to_string(file) + ".jpg", 1);
      node->Data.Digest = "900150983CD24FB0D6963F7D28E17F72";
      node->Data.CheckCode = file % 10 == 0 ? ncBad : ncGood;
      node->Data.Size = 4096;
    }
  }
  tree.SetCounts(root, {.FoldCount = Folders, .FileCount = Folders * FilesPerFolder});
}

void Report(const char* what, double seconds, double goal) {
  std::printf("  %-44s %8.2f ms  (goal under %.0f ms)\n", what, seconds * 1000, goal * 1000);
}

void ViewFigures() {
  std::printf("A list of %d files in %d folders\n", Folders * FilesPerFolder, Folders);

  // The tree's own heap, without any view.
  std::size_t before = HeapInUse();
  std::size_t treeBytes;
  {
    TFileTree bare;
    FillTree(bare);
    treeBytes = HeapInUse() - before;
  }

  TWindow window;
  TFileTree& tree = window.State.vst();
  before = HeapInUse();
  // The loading itself is not the view's time: the clock starts when painting resumes.
  double built = 1e9;
  for (int round = 0; round < Rounds; ++round) {
    tree.SuspendPainting();
    tree.Clear();
    FillTree(tree);
    tree.FullExpand();
    TClock::time_point start = TClock::now();
    tree.ResumePainting();
    window.List->viewport()->repaint();
    built = std::min(built, SecondsSince(start));
  }
  window.List->viewport()->repaint();
  std::size_t listBytes = HeapInUse() - before;
  Report("view built after loading, all folders open", built, 0.1);

  QScrollBar& bar = *window.List->verticalScrollBar();
  int page = 0;
  double scrolled = BestOf([&] {
    bar.setValue(bar.pageStep() * (100 + 40 * page++));
    window.List->viewport()->repaint();
  });
  Report("a page scrolled and painted", scrolled, 0.1);

  window.State.RefreshFilterBar();
  double filtered = BestOf([&] {
    window.State.FilterButtonClick(ncBad);
    window.List->viewport()->repaint();
  });
  Report("filter \"Bad\" applied", filtered, 0.1);
  // Clearing is timed from a filtered list each round.
  double allShown = 1e9;
  for (int round = 0; round < Rounds; ++round) {
    window.State.FilterButtonClick(ncBad);
    QCoreApplication::processEvents();
    TClock::time_point start = TClock::now();
    window.State.FilterButtonClick(AllResults);
    window.List->viewport()->repaint();
    allShown = std::min(allShown, SecondsSince(start));
  }
  Report("filter cleared (\"All\")", allShown, 0.1);

  TTreeNode* reading = tree.GetNext(tree.GetNext(tree.GetFirst()));
  window.List->scrollTo(window.List->IndexOf(reading));
  tree.SetProgress(reading, 2048);
  double repainted = BestOf([&] { window.List->viewport()->repaint(); });
  Report("full repaint with a file half read", repainted, 0.1);

  std::printf("  heap of the node tree alone                  %8.1f MiB\n", treeBytes / 1048576.0);
  std::printf("  heap of the tree with its view               %8.1f MiB  (%.2fx; goal at most 1.5x)\n",
              listBytes / 1048576.0, double(listBytes) / treeBytes);
}

bool RunFigures(const std::string& scratch) {
  std::string folder = scratch + "/tree";
  MakeFileTree(folder, Folders * FilesPerFolder, FilesPerFolder, 1024);
  std::printf("A run over %d files of 1 KiB, MD5 (best of 5, in turns)\n", Folders * FilesPerFolder);
  // The window's run against the command line, and, to tell the list's share
  // from the pumping's, the same run with the list not attached.
  auto runInWindow = [&folder](bool showList) {
    TWindow shown(showList);
    shown.State.FilesDropped({folder});
    shown.State.AlgorithmButtonPressed(abMD5);
    TCost cost = CostOf([&shown] { shown.State.btnRunClick(); });
    return shown.State.inStatus() == vsEnd ? cost : TCost{};
  };
  TCost cli;
  TCost window;
  TCost unshown;
  for (int round = 0; round < Rounds; ++round) {
    cli.Keep(TimedCommand({VELTRANE_CLI, "create", "-a", "MD5", folder}));
    window.Keep(runInWindow(true));
    unshown.Keep(runInWindow(false));
  }
  std::printf("  %-42s %8s %8s %8s %8s\n", "", "wall s", "", "cpu s", "");
  auto line = [&cli](const char* what, TCost cost) {
    std::printf("  %-42s %8.3f %+7.1f%% %8.3f %+7.1f%%\n", what, cost.Wall, (cost.Wall / cli.Wall - 1) * 100, cost.Cpu,
                (cost.Cpu / cli.Cpu - 1) * 100);
  };
  line("veltrane-cli create -a MD5 (scan included)", cli);
  line("window, list shown", window);
  line("window, list not attached", unshown);
  std::printf("  (goal: the window at most 10%% slower than the command line)\n");
  // Missed goals show in the figures; only a run that did not finish fails.
  return !cli.Failed() && !window.Failed() && !unshown.Failed();
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  std::string pattern = "/tmp/veltrane-list-bench-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  ViewFigures();
  bool ok = RunFigures(pattern);
  std::filesystem::remove_all(pattern);
  return ok ? 0 : 1;
}
