/*
 * Carries out the fixture's steps through the main window's own handlers, with the scripted port
 * answering the questions they ask, plus free helpers that render the tree as text and make test
 * data. LoadCheckList builds on ListAndClear, whose MD5 run writes the ".foh" list that is then
 * dropped. AtState reaches each kind and status by hooking Port.OnPump, which is called during
 * runs and loads, and unhooks it at the end so later steps run without the hook.
 */
#include "window_fixture.h"

#include <fcntl.h>

#include <filesystem>

#include "filelist/disk_test.h"
#include "filelist/event_pump.h"

void TWindowTest::Drop(const std::vector<std::string>& paths) { ASSERT_TRUE(Window.FilesDropped(paths)); }

std::string TWindowTest::LoadDataFolder() {
  std::string folder = Disk.MakeFolder("data");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/b.txt", "hello");
  Drop({folder});
  return folder;
}

std::string TWindowTest::ListAndClear(const std::string& folder) {
  Drop({folder});
  Choose(abMD5);
  Window.btnRunClick();
  // Clearing the window asks a question, so the answer is queued before the click.
  Port.Answers.push_back(IDYES);
  Window.btnClearClick();
  // The run writes the list inside the folder under the folder's own name: for ".../checked" this
  // gives ".../checked/checked.foh".
  return folder + "/" + std::filesystem::path(folder).filename().string() + ".foh";
}

std::string TWindowTest::LoadCheckList() {
  std::string folder = Disk.MakeFolder("checked");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/b.txt", "hello");
  std::string list = ListAndClear(folder);
  Drop({list});
  EXPECT_EQ(Window.inKind(), vkCheck);
  return list;
}

TTreeNode* TWindowTest::Node(const std::string& name) const {
  const TFileTree& tree = Window.vst();
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.Name == name) return node;
  }
  // The failure is recorded but the test goes on, so callers must handle nullptr.
  ADD_FAILURE() << "no node " << name;
  return nullptr;
}

// The acted flag lets act run at most once, however many pumps happen while kind and status match.
// vsStop clicks stop from inside the run's pump and acts after the run returns. vsEnd acts after a
// full run. Other statuses act right after the list is prepared.
void TWindowTest::AtState(VSTKind kind, VSTStatus status, const std::function<void()>& act) {
  bool acted = false;
  auto actThere = [&] {
    if (acted || Window.inKind() != kind || Window.inStatus() != status) return;
    acted = true;
    act();
  };
  auto prepareList = [&] {
    if (kind == vkCheck) {
      LoadCheckList();
    } else if (kind == vkCalc) {
      LoadDataFolder();
      Choose(abMD5);
    }
  };
  switch (status) {
    case vsLoad:
      if (kind == vkCalc) LoadDataFolder();
      Port.OnPump = actThere;
      if (kind == vkCheck) {
        LoadCheckList();
      } else {
        Drop({Disk.MakeFolder("more")});
      }
      break;
    case vsCalc:
      prepareList();
      Port.OnPump = actThere;
      Window.btnRunClick();
      break;
    case vsStop:
      prepareList();
      Port.OnPump = [&] { Window.btnStopClick(); };
      Window.btnRunClick();
      Port.OnPump = nullptr;
      actThere();
      break;
    case vsEnd:
      prepareList();
      Window.btnRunClick();
      actThere();
      break;
    default:
      prepareList();
      actThere();
      break;
  }
  Port.OnPump = nullptr;
  EXPECT_TRUE(acted) << "state " << int(kind) << "/" << int(status) << " not reached";
}

std::string Marks(const TFileTree& tree) {
  std::string marks;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (!marks.empty()) marks += ' ';
    // rfind yields npos when there is no '/', and npos + 1 wraps to 0, so a root name without a
    // slash is kept whole.
    marks += std::string(node->Data.Name.substr(node->Data.Name.rfind('/') + 1)) + ":" + std::to_string(node->Data.CheckCode);
  }
  return marks;
}

std::vector<std::string> RootNames(const TFileTree& tree) {
  std::vector<std::string> names;
  for (const TTreeNode* root = tree.GetFirst(); root; root = tree.GetNextSibling(root))
    names.push_back(root->Data.Name);
  return names;
}

NodeCheck OpenAsTested(const std::string& path, TReadableFile& file) {
  struct TQuiet final : TEventPump {
    // This pump does nothing, so no window events are handled while the file is tested.
    void PumpEvents() override {}
  } quiet;
  return TestFileKeepingOpen(quiet, AT_FDCWD, path.c_str(), -1, file).Code;
}

std::string Pattern(std::size_t size) {
  std::string bytes(size, '\0');
  // The i / 4096 term shifts each 4096-byte chunk. Byte 0 is 0 and byte 4096 is 1, because 4096 *
  // 7 is a multiple of 256, so a chunk read twice or skipped leaves different bytes.
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 4096);
  return bytes;
}
