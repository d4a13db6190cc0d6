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

TOpenFolder::~TOpenFolder() { ::close(Fd); }

TEntryLookup::~TEntryLookup() { Release(0); }

NodeCheck TEntryLookup::Check(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize) {
  TPlace at = Place(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    return CheckOfFailedLook(at.Error);
  }
  return CheckEntryAt(pump, at.FolderFd, at.Name.c_str(), node->Data.IsFile, expectedSize);
}

NodeCheck TEntryLookup::CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                         TReadableFile& file) {
  TPlace at = Place(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    file = TReadableFile();
    return CheckOfFailedLook(at.Error);
  }
  return CheckFileKeepingOpen(pump, at.FolderFd, at.Name.c_str(), expectedSize, file);
}

TEntryLookup::TPlace TEntryLookup::Place(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout != nlTree) {
    return {nullptr, AT_FDCWD, record.IsFile == 1 ? NodePathFlat(FTree, node) : record.Name, 0};
  }
  if (FTree.IsRoot(node)) return {nullptr, AT_FDCWD, record.Name, 0};
  const THeld& folder = Reach(node->Parent());
  if (!IsSingleComponent(record.Name)) return {nullptr, -1, record.Name, ENOENT};
  return {folder.Open, folder.Fd(), record.Name, folder.Error};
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
    THeld held{step, nullptr, 0};
    int fd = -1;
    if (i == 0) {
      fd = ::open(step->Data.Name.c_str(), FolderFlags);
    } else if (FBranch.back().Fd() < 0) {
      held.Error = FBranch.back().Error;
    } else if (IsSingleComponent(step->Data.Name)) {
      // A link in a folder's place is not followed: the folder listed is not there.
      fd = ::openat(FBranch.back().Fd(), step->Data.Name.c_str(), FolderFlags | O_NOFOLLOW);
    } else {
      errno = ENOENT;
    }
    if (fd >= 0) {
      held.Open = std::make_shared<const TOpenFolder>(fd);
    } else if (held.Error == 0) {
      held.Error = errno;
    }
    FBranch.push_back(std::move(held));
  }
  return FBranch.back();
}

void TEntryLookup::Release(std::size_t keep) { FBranch.resize(std::min(keep, FBranch.size())); }
