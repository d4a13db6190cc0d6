#include "filelist/folder_scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "filelist/assertion.h"
#include "filelist/disk_test.h"
#include "filelist/folder_listing.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"

namespace {

// The bar only shows that something happens: it cycles through 0..30.
constexpr int ProgressMaximum = 31;
constexpr auto RepaintInterval = std::chrono::milliseconds(500);
// Depth is one byte and the list format writes it as two hex digits: a folder at
// this depth is listed, but what it holds could not be.
constexpr int DeepestFolder = 255;
constexpr unsigned InformationOk = 0x40;

enum class TEntryKind { File, Folder, LinkedFolder };

// A link to a folder becomes a folder node that is never entered, so link loops
// and links to "/" cannot make the scan endless or count anything twice. Every
// other link is tested as the file it points to; a dangling one is missing.
// The listing's own type answers without a look at the disk where the file
// system gives one.
TEntryKind KindOf(int folderFd, const TFolderListing::TEntry& entry) {
  unsigned char type = entry.Type;
  struct stat attributes;
  if (type == DT_UNKNOWN) {
    if (::fstatat(folderFd, entry.Name, &attributes, AT_SYMLINK_NOFOLLOW) != 0) return TEntryKind::File;
    if (S_ISDIR(attributes.st_mode)) return TEntryKind::Folder;
    if (S_ISLNK(attributes.st_mode)) type = DT_LNK;
  }
  if (type == DT_DIR) return TEntryKind::Folder;
  if (type == DT_LNK && ::fstatat(folderFd, entry.Name, &attributes, 0) == 0 && S_ISDIR(attributes.st_mode)) {
    return TEntryKind::LinkedFolder;
  }
  return TEntryKind::File;
}

constexpr int ListingFlags = O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC;

void FillNode(TFileNode& record, std::uint8_t isFile, std::uint8_t depth, std::string name) {
  record.Layout = nlTree;
  record.IsFile = isFile;
  record.Depth = depth;
  record.Name = std::move(name);
  record.Digest.clear();
  record.Size = -1;
}

}  // namespace

TFolderScan::TFolderScan(TFileTree& tree, TPrecheckView* precheck, TScanCounters& counters, TLeftOutTest leftOut,
                         TNow now)
    : FTree(tree), FPrecheck(precheck), FCounters(counters), FLeftOut(std::move(leftOut)), FNow(now) {}

TTreeNode* TFolderScan::AddPath(TTreeNode* parent, std::string path, std::uint8_t isFile, std::uint8_t depth) {
  Require(FPrecheck != nullptr, "Unit2", 302);
  if (!BeginLevel()) return nullptr;
  path = NormalisePath(path);
  // A folder is never a hash list, so only files need the test.
  if (isFile == 1 && FLeftOut && FLeftOut(path)) return nullptr;
  if (!parent) return AddRoot(path, isFile);
  ScanFolder(parent, path, depth, AT_FDCWD, path.c_str(), ListingFlags);
  return nullptr;
}

// Every folder level starts here: the Abort flag is looked at and the bar restarts.
bool TFolderScan::BeginLevel() {
  if (FPrecheck->Aborted()) return false;
  FProgress = 0;
  FPrecheck->SetProgress(FProgress, ProgressMaximum);
  FPrecheck->PumpEvents();
  return true;
}

TTreeNode* TFolderScan::AddRoot(const std::string& path, std::uint8_t isFile) {
  if (IsRootLoaded(FTree, path)) {
    FPrecheck->ShowMessageBox("'" + path + "'" + " has already loaded.", "Information", InformationOk);
    return nullptr;
  }
  TTreeNode* root = FTree.InsertNode(FTree.RootNode(), amAddChildFirst);
  FillNode(root->Data, isFile, 0, path);
  if (isFile == 1) {
    FillFileTest(root->Data, AT_FDCWD, path.c_str());
    FTree.SetCounts(root, {.FoldCount = 0, .FileCount = 1});
    StepProgress();
    return root;
  }
  root->Data.CheckCode = CheckEntry(*FPrecheck, path, isFile, -1);
  StepProgress();
  FRepaintStart = FNow();
  FTooDeepReported = false;
  ScanFolder(root, path, 0, AT_FDCWD, path.c_str(), ListingFlags);
  return root;
}

void TFolderScan::ScanFolder(TTreeNode* folder, const std::string& path, std::uint8_t depth, int parentFd,
                             const char* folderName, int openFlags) {
  // A folder that cannot be listed keeps its node, without children, marked as
  // unreadable. Entries are tested relative to the listed folder rather than
  // along their full paths, which no depth can make too long.
  int folderFd = ::openat(parentFd, folderName, openFlags);
  if (folderFd < 0) {
    if (folder->Data.CheckCode == ncNone) folder->Data.CheckCode = CheckOfFailedLook(errno);
  } else {
    if (FListingBatch.empty()) FListingBatch.resize(ListingBatchSize);
    TFolderListing listing(folderFd, FListingBatch);
    TTreeNode* lastSubfolder = nullptr;
    for (TFolderListing::TEntry entry; listing.Next(entry);) {
      if (FPrecheck->Aborted()) break;
      LetPaintingThrough();
      std::string entryPath = JoinPath(path, entry.Name);
      if (FLeftOut && FLeftOut(entryPath)) continue;  // no node, no count, no progress step
      TEntryKind kind = KindOf(folderFd, entry);
      if (kind != TEntryKind::File) {
        bool enter = kind == TEntryKind::Folder;
        lastSubfolder = AddFolder(folder, lastSubfolder, folderFd, entryPath, entry.Name, depth, enter);
      } else {
        AddFile(folder, folderFd, entry.Name, depth);
      }
      StepProgress();
    }
    ::close(folderFd);
    FTree.FitChildren(folder);
  }
  if (!FPrecheck->Aborted() && FTree.IsRoot(folder)) {
    FTree.SetCounts(folder, {.FoldCount = FCounters.ScanFolds, .FileCount = FCounters.ScanFiles});
  }
}

TTreeNode* TFolderScan::AddFolder(TTreeNode* folder, TTreeNode* lastSubfolder, int folderFd, const std::string& path,
                                  const char* name, std::uint8_t depth, bool enter) {
  ++FCounters.ScanFolds;
  // Subfolders stand first, in listing order, ahead of the files already appended.
  TTreeNode* node =
      lastSubfolder ? FTree.InsertNode(lastSubfolder, amInsertAfter) : FTree.InsertNode(folder, amAddChildFirst);
  std::uint8_t nodeDepth = depth + 1;
  FillNode(node->Data, 0, nodeDepth, name);
  if (enter && nodeDepth < DeepestFolder) {
    // Opened by its name in the folder being listed, never through a link that
    // took its place meanwhile; that open is the folder's test.
    node->Data.CheckCode = ncNone;
    if (BeginLevel()) ScanFolder(node, path, nodeDepth, folderFd, name, ListingFlags | O_NOFOLLOW);
    if (FFolderListed) FFolderListed(node);
    return node;
  }
  node->Data.CheckCode = CheckEntryAt(*FPrecheck, folderFd, name, 0, -1);
  if (enter) ReportTooDeep(path);
  return node;
}

void TFolderScan::AddFile(TTreeNode* folder, int folderFd, const char* name, std::uint8_t depth) {
  ++FCounters.ScanFiles;
  TTreeNode* node = FTree.InsertNode(folder, amAddChildLast);
  FillNode(node->Data, 1, depth + 1, name);
  FillFileTest(node->Data, folderFd, name);
}

// CheckEntry and FileSizeOf in one look at the attributes.
void TFolderScan::FillFileTest(TFileNode& record, int folderFd, const char* name) {
  FPrecheck->PumpEvents();
  TFileProbe probe = ProbeFile(folderFd, name);
  record.CheckCode = probe.Code == ncNone ? ncWait : probe.Code;
  record.Size = probe.Size;
}

void TFolderScan::ReportTooDeep(const std::string& path) {
  if (FTooDeepReported) return;
  FTooDeepReported = true;
  FPrecheck->ShowMessageBox("'" + path + "'" + " lies 255 folders deep; what it holds was not added.", "Information",
                            InformationOk);
}

// The caller keeps painting suspended for the whole scan; every half second the
// list is let through once so it visibly grows.
void TFolderScan::LetPaintingThrough() {
  if (FNow() - FRepaintStart <= RepaintInterval) return;
  FTree.ResumePainting();
  FTree.Repaint();
  FTree.SuspendPainting();
  FRepaintStart = FNow();
}

void TFolderScan::StepProgress() {
  if (++FProgress >= ProgressMaximum) FProgress = 0;
  FPrecheck->SetProgress(FProgress, ProgressMaximum);
  FPrecheck->ShowFound(FCounters.ScanFolds, FCounters.ScanFiles);
}
