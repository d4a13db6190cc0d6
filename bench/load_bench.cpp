// Loading a tree in the window, behind the real precheck window, against the
// same loading as the command line does it (no view, no pumping). Run it on a
// real display (xvfb-run with a window manager) to see the window's true cost;
// without one it uses Qt's offscreen platform.
//
//   load_bench [FOLDER]   without FOLDER, 20,000 files in 20 folders under /tmp
//
// Goal: the window at most 1.5 times the command line's loading.

#include <stdlib.h>
#include <sys/resource.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/main_window.h"
#include "app/unseen_window_port.h"
#include "filelist/tree.h"
#include "gui/form1.h"
#include "hashlist/list_date.h"
#include "timed_command.h"

namespace {

using TClock = std::chrono::steady_clock;
constexpr int Folders = 20;
constexpr int FilesPerFolder = 1000;
constexpr int Rounds = 3;

double Seconds(TClock::time_point start) { return std::chrono::duration<double>(TClock::now() - start).count(); }

double CpuNow() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return CpuSeconds(usage);
}


void MakeTree(const std::string& folder) {
  std::string block(1024, 'x');
  for (int sub = 0; sub < Folders; ++sub) {
    std::string path = folder + "/d" + std::to_string(sub);
    std::filesystem::create_directories(path);
    for (int file = 0; file < FilesPerFolder; ++file) std::ofstream(path + "/f" + std::to_string(file)) << block;
  }
}

TCost LoadQuietly(const std::string& folder, std::size_t& nodes) {
  TUnseenWindowPort port;  // the command line's loading: no view, nothing to pump
  TLocalDate dates;
  TMainWindow state(port, dates);
  state.FormCreate();
  double cpu = CpuNow();
  TClock::time_point start = TClock::now();
  state.FilesDropped({folder});
  TCost cost{Seconds(start), CpuNow() - cpu};
  nodes = state.vst().TotalCount();
  return cost;
}

TCost LoadInWindow(const std::string& folder, std::size_t& nodes) {
  TLocalDate dates;
  TForm1 form(dates, {});
  form.show();
  if (!QTest::qWaitForWindowExposed(&form)) return {};
  QTest::qWait(200);
  double cpu = CpuNow();
  TClock::time_point start = TClock::now();
  form.State().FilesDropped({folder});
  TCost cost{Seconds(start), CpuNow() - cpu};
  nodes = form.State().vst().TotalCount();
  return cost;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::string scratch = "/tmp/veltrane-load-bench-XXXXXX";
  if (!::mkdtemp(scratch.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  // The window registers itself with the desktop as it starts: not in the user's home.
  setenv("HOME", scratch.c_str(), 1);
  setenv("XDG_DATA_HOME", (scratch + "/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (scratch + "/config").c_str(), 1);
  QApplication app(argc, argv);
  std::string folder = argc > 1 ? argv[1] : scratch + "/tree";
  if (argc <= 1) MakeTree(folder);

  TCost quiet, window;
  std::size_t quietNodes = 0, windowNodes = 0;
  for (int round = 0; round < Rounds; ++round) {
    quiet.Keep(LoadQuietly(folder, quietNodes));
    window.Keep(LoadInWindow(folder, windowNodes));
  }
  std::printf("Loading %s (%zu nodes), platform %s, best of %d\n", folder.c_str(), quietNodes,
              qPrintable(QGuiApplication::platformName()), Rounds);
  std::printf("  %-44s %8s %8s\n", "", "wall s", "cpu s");
  std::printf("  %-44s %8.3f %8.3f\n", "command line's loading (scan and sort)", quiet.Wall, quiet.Cpu);
  std::printf("  %-44s %8.3f %8.3f  %.2fx (goal at most 1.5x)\n", "window, behind the precheck window", window.Wall,
              window.Cpu, window.Wall / quiet.Wall);
  if (windowNodes != quietNodes) std::printf("!! the window loaded %zu nodes\n", windowNodes);
  std::filesystem::remove_all(scratch);
  return window.Failed() || windowNodes != quietNodes ? 1 : 0;
}
