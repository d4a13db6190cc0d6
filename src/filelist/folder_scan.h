#pragma once
// Adding a folder with everything below it, or a single file, as a new root of
// the list, testing every entry on disk as it is met.

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "filelist/file_node.h"
#include "filelist/pace_clock.h"

class TFileTree;
class TTreeNode;
class TPrecheckView;

// Folders and files met below the root being added. The caller zeroes them
// before each path; a complete folder scan copies them into its root.
struct TScanCounters {
  std::int32_t ScanFolds = 0;
  std::int32_t ScanFiles = 0;
};

// True for an entry, by its full path, that the scan leaves out: hash lists, and
// the names the root's own list takes.
using TLeftOutTest = std::function<bool(const std::string& path)>;

class TFolderScan final {
 public:
  // `precheck` is the precheck window while it is shown, else nullptr; `now`
  // is the clock the repaints are paced by.
  TFolderScan(TFileTree& tree, TPrecheckView* precheck, TScanCounters& counters, TLeftOutTest leftOut,
              TNow now = &TPaceClock::now);

  // With no parent, adds `path` as a new root first among the roots and returns it,
  // also when the scan was aborted part-way (its counts then stay -1); returns
  // nullptr when nothing was added. With a parent, scans `path` into it and returns
  // nullptr. isFile: 0 folder, 1 file.
  TTreeNode* AddPath(TTreeNode* parent, std::string path, std::uint8_t isFile, std::uint8_t depth);

  // Told of every folder below the root once everything below it is listed. A
  // walk that only looks at what the disk holds may take the folder's entries
  // then and delete them, so it never holds more than one branch of the disk.
  using TFolderListed = std::function<void(TTreeNode* folder)>;
  void SetFolderListed(TFolderListed listed) { FFolderListed = std::move(listed); }

 private:
  TTreeNode* AddRoot(const std::string& path, std::uint8_t isFile);
  bool BeginLevel();
  // Lists the folder `folderName` of the folder open as `parentFd` (AT_FDCWD for
  // a full path) into `folder`; `path` is its full path.
  void ScanFolder(TTreeNode* folder, const std::string& path, std::uint8_t depth, int parentFd, const char* folderName,
                  int openFlags);
  // `name` is the entry's name in the folder open as `folderFd`, `path` its full path.
  TTreeNode* AddFolder(TTreeNode* folder, TTreeNode* lastSubfolder, int folderFd, const std::string& path,
                       const char* name, std::uint8_t depth, bool enter);
  void AddFile(TTreeNode* folder, int folderFd, const char* name, std::uint8_t depth);
  void FillFileTest(TFileNode& record, int folderFd, const char* name);
  void ReportTooDeep(const std::string& path);
  void LetPaintingThrough();
  void StepProgress();

  TFileTree& FTree;
  TPrecheckView* FPrecheck;
  TScanCounters& FCounters;
  TLeftOutTest FLeftOut;
  TFolderListed FFolderListed;
  TNow FNow;
  int FProgress = 0;
  // The list is redrawn about twice a second while a large folder is scanned.
  TPaceClock::time_point FRepaintStart;
  bool FTooDeepReported = false;
  std::vector<char> FListingBatch;  // every folder's listing is read through it
};
