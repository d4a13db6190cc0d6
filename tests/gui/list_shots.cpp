// Writes pictures of the list in the states worth looking at: a calculation
// mid-run, a finished check with every kind of result, the same check showing
// only the bad files, and a legacy flat list. Not a test: run it by hand with
// a folder for the PNG files, under Xvfb or on the offscreen platform.

#include <QApplication>
#include <QCoreApplication>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/main_window.h"
#include "gui/vst.h"
#include "list_fixture.h"
#include "scripted_port.h"
#include "temp_folder.h"

namespace {

// Builds a window and its view over a temporary folder, a scripted port and a fixed date. Window
// is built from Port and Dates, and View from Window, so these members must stay declared in this
// order.
class TScene {
 public:
  TScene() {
    Window.FormCreate();
    // A fixed size gives every picture the same dimensions.
    View.resize(632, 373);
    View.show();
  }

  void Save(const std::string& path) {
    View.SetTreeColor(Port.TreeColor);
    // A negative port indent means the view's default TreeIndent.
    View.SetTreeLook(Port.TreeLines, Port.Indent < 0 ? TVst::TreeIndent : Port.Indent);
    QCoreApplication::processEvents();
    // Runs pending events before the grab so layout and painting are done; a failed write is only
    // reported on stderr, and the run goes on.
    if (!View.grab().save(QString::fromStdString(path))) std::fprintf(stderr, "cannot write %s\n", path.c_str());
  }

  TTempFolder Disk;
  TScriptedPort Port;
  TFixedDate Dates{{2014, 3, 7}};
  TMainWindow Window{Port, Dates};
  TVst View{Window, Port, nullptr};
};

// Writes each file at its given size, creating its folders first. Each byte is i * 131 plus the
// name length, truncated to a char, so files of the same size but with names of different lengths
// differ. For "notes.txt" (length 9) the first bytes are 9, 140 and 15 (271 mod 256).
void Fill(const std::string& folder, const std::vector<std::pair<std::string, std::size_t>>& files) {
  for (const auto& [name, size] : files) {
    std::filesystem::create_directories(std::filesystem::path(folder + "/" + name).parent_path());
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 131 + name.size());
    WriteWholeFile(folder + "/" + name, bytes);
  }
}

// holiday.mov, at 24 << 20 bytes (24 MiB), is the only file of at least 1 MiB.
const std::vector<std::pair<std::string, std::size_t>> Photos = {
    {"2019/beach 1.jpg", 3000}, {"2019/beach 2.jpg", 4000},  {"2019/beach 10.jpg", 5000},
    {"2020/garden.jpg", 2000},  {"2020/snow/hill.jpg", 100}, {"2020/snow/sled.jpg", 300},
    {"holiday.mov", 24u << 20}, {"notes.txt", 12},           {"zebra.png", 700},
};

void CalculationMidRun(const std::string& out) {
  TScene scene;
  std::string folder = scene.Disk.MakeFolder("Pictures");
  Fill(folder, Photos);
  scene.Window.FilesDropped({folder});
  scene.Window.vst().FullExpand();
  scene.Window.AlgorithmButtonPressed(abSHA256);
  bool saved = false;
  scene.Port.OnPump = [&] {
    const TTreeNode* node = scene.Window.CurrentNode();
    // Saves once, while the current file is at least 1 MiB and at least half hashed; for
    // holiday.mov that is once Progress reaches 12 MiB.
    if (saved || !node || node->Data.Progress * 2 < node->Data.Size || node->Data.Size < (1 << 20)) return;
    saved = true;
    scene.Save(out + "/calculation-mid-run.png");
  };
  scene.Window.btnRunClick();
}

void CheckedPhotos(const std::string& out) {
  TScene scene;
  std::string folder = scene.Disk.MakeFolder("Pictures");
  Fill(folder, Photos);
  scene.Window.FilesDropped({folder});
  scene.Window.AlgorithmButtonPressed(abMD5);
  scene.Window.btnRunClick();
  // The answer is queued before the click that asks for it, so Clear proceeds without a dialog.
  scene.Port.Answers.push_back(IDYES);
  scene.Window.btnClearClick();
  // After the list is made, two files change, two are removed, and the list written into the
  // folder is dropped back in to check.
  WriteWholeFile(folder + "/2019/beach 2.jpg", "changed");
  WriteWholeFile(folder + "/notes.txt", "other notes!");
  std::filesystem::remove(folder + "/2020/snow/sled.jpg");
  std::filesystem::remove_all(folder + "/2020/garden.jpg");
  scene.Window.FilesDropped({folder + "/Pictures.foh"});
  scene.Window.btnRunClick();
  scene.Window.vst().FullExpand();
  scene.Save(out + "/check-finished.png");
  // The same finished check is saved a second time, showing only the bad results.
  scene.Window.FilterButtonClick(ncBad);
  scene.Save(out + "/check-filtered-bad.png");
}

void FlatList(const std::string& out) {
  TScene scene;
  std::string folder = scene.Disk.MakeFolder("old");
  Fill(folder, {{"a.txt", 3}, {"b.txt", 0}, {"sub/c.txt", 10}});
  // Fill gave a.txt three bytes; they are replaced with "abc".
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/legacy.hsh", HshList("MD5", 1, 3,
                                                 {
                                                     "$D:\\data",
                                                     "900150983CD24FB0D6963F7D28E17F72 *a.txt",
                                                     "D41D8CD98F00B204E9800998ECF8427E *b.txt",
                                                     "$D:\\data\\sub",
                                                     "00000000000000000000000000000000 *c.txt",
                                                     "00000000000000000000000000000000 *gone.txt",
                                                 }));
  scene.Window.FilesDropped({folder + "/legacy.hsh"});
  scene.Window.btnRunClick();
  scene.Save(out + "/flat-hsh-list.png");
}

}  // namespace

int main(int argc, char** argv) {
  // The QApplication must exist before any scene builds widgets. Each scene is built and destroyed
  // in turn, writing into the folder named by the first argument, or into the current folder when
  // no argument is given.
  QApplication app(argc, argv);
  std::string out = argc > 1 ? argv[1] : ".";
  CalculationMidRun(out);
  CheckedPhotos(out);
  FlatList(out);
  return 0;
}
