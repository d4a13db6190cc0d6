#pragma once
// A main window over a scratch folder, shown through a scripted port, with the
// steps most tests start from.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/main_window.h"
#include "filelist/readable_file.h"
#include "list_fixture.h"
#include "scripted_port.h"
#include "temp_folder.h"

class TWindowTest : public ::testing::Test {
 protected:
  TWindowTest() {
    Port.Tree = &Window.vst();
    Window.FormCreate();
  }

  // Drops paths onto the window; they must be accepted.
  void Drop(const std::vector<std::string>& paths);
  // Drops `folder`, lists it by an MD5 run and clears the window, leaving the
  // disk to the test to change before the list is dropped again; returns the
  // list.
  std::string ListAndClear(const std::string& folder);
  // A folder "data" with "a.txt" and "b.txt", dropped onto the window.
  std::string LoadDataFolder();
  // A list written by an MD5 run over a folder "checked" with "a.txt" and
  // "b.txt", then loaded into the cleared window for checking.
  std::string LoadCheckList();
  void Choose(TAlgorithm button) { Window.AlgorithmButtonPressed(button); }
  // The first node in tree order with this Name.
  TTreeNode* Node(const std::string& name) const;
  // Brings the window into the state by commands, calling `act` once there: for
  // vsCalc and vsLoad from inside a pump of the run or the loading.
  void AtState(VSTKind kind, VSTStatus status, const std::function<void()>& act);

  TTempFolder Disk;
  TScriptedPort Port;
  TFixedDate Dates{{2014, 3, 7}};
  TMainWindow Window{Port, Dates};
};

// The Name of every node in tree order with its CheckCode: "data:0 a.txt:2".
std::string Marks(const TFileTree& tree);
// The Name of every root, in order.
std::vector<std::string> RootNames(const TFileTree& tree);
// Bytes that differ from chunk to chunk, so a chunk read twice or skipped shows.
std::string Pattern(std::size_t size);
// Tests `path` and keeps it open in `file`, as the run does before it reads a
// file; no window waits for events here. ncNone when it may be read.
NodeCheck OpenAsTested(const std::string& path, TReadableFile& file);
