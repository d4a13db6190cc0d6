#include "filelist/entry_lookup.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/node_path.h"
#include "filelist/readable_file.h"
#include "filelist/tree.h"

namespace {

// O_PATH opens nothing but the place: no permission to read the folder is needed
// and its entries are looked up exactly as along the full path.
constexpr int FolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;

// A name that a list read from a file gave may hold delimiters; only a single
// component names an entry of its folder.
bool IsSingleComponent(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

TEntryLookup::~TEntryLookup() { Release(0); }

TEntryResult TEntryLookup::Check(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize) {
  TAt at = At(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    return ResultOfFailedLook(at.Error);
  }
  return TestEntryAt(pump, at.FolderFd, at.Name.c_str(), node->Data.IsFile, expectedSize);
}

TEntryResult TEntryLookup::CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                            TReadableFile& file) {
  TAt at = At(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    file = TReadableFile();
    return ResultOfFailedLook(at.Error);
  }
  return TestFileKeepingOpen(pump, at.FolderFd, at.Name.c_str(), expectedSize, file);
}

TEntryLookup::TAt TEntryLookup::At(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout != nlTree) {
    return {AT_FDCWD, record.IsFile == 1 ? NodePathFlat(FTree, node) : record.Name, 0};
  }
  if (FTree.IsRoot(node)) return {AT_FDCWD, record.Name, 0};
  const THeld& folder = Reach(node->Parent());
  if (!IsSingleComponent(record.Name)) return {-1, record.Name, ENOENT};
  return {folder.Fd, record.Name, folder.Error};
}

const TEntryLookup::THeld& TEntryLookup::Reach(const TTreeNode* folder) {
  // The run meets a folder's files one after another.
  if (!FBranch.empty() && FBranch.back().Folder == folder) return FBranch.back();
  std::vector<const TTreeNode*> branch;
  for (const TTreeNode* node = folder; node; node = FTree.IsRoot(node) ? nullptr : node->Parent()) {
    branch.push_back(node);
  }
  std::reverse(branch.begin(), branch.end());
  std::size_t same = 0;
  while (same < FBranch.size() && same < branch.size() && FBranch[same].Folder == branch[same]) ++same;
  Release(same);
  for (std::size_t i = same; i < branch.size(); ++i) {
    const TTreeNode* step = branch[i];
    THeld held{step, -1, 0};
    if (i == 0) {
      held.Fd = ::open(step->Data.Name.c_str(), FolderFlags);
    } else if (FBranch.back().Fd < 0) {
      held.Error = FBranch.back().Error;
    } else if (IsSingleComponent(step->Data.Name)) {
      // A link in a folder's place is not followed: the folder listed is not there.
      held.Fd = ::openat(FBranch.back().Fd, step->Data.Name.c_str(), FolderFlags | O_NOFOLLOW);
    } else {
      errno = ENOENT;
    }
    if (held.Fd < 0 && held.Error == 0) held.Error = errno;
    FBranch.push_back(held);
  }
  return FBranch.back();
}

void TEntryLookup::Release(std::size_t keep) {
  while (FBranch.size() > keep) {
    if (FBranch.back().Fd >= 0) ::close(FBranch.back().Fd);
    FBranch.pop_back();
  }
}
