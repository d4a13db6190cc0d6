#include "filelist/entry_lookup.h"

#include <fcntl.h>
#include <sys/stat.h>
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

bool TEntryLookup::IsFolder(const TTreeNode* node) {
  TAt at = At(node);
  struct stat attributes;
  return at.FolderFd != -1 && ::fstatat(at.FolderFd, at.Name.c_str(), &attributes, 0) == 0 &&
         S_ISDIR(attributes.st_mode);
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
  if (record.Layout != nlTree) return AtFlat(node);
  if (FTree.IsRoot(node)) return {AT_FDCWD, record.Name, 0};
  const TTreeNode* folder = node->Parent();
  // The run meets a folder's files one after another.
  if (folder != FReached || FBranch.empty()) {
    std::vector<std::string_view> steps;
    for (const TTreeNode* step = folder; step; step = FTree.IsRoot(step) ? nullptr : step->Parent()) {
      steps.push_back(step->Data.Name);
    }
    std::reverse(steps.begin(), steps.end());
    Reach(steps);
    FReached = folder;
  }
  if (!IsSingleComponent(record.Name)) return {-1, record.Name, ENOENT};
  return {FBranch.back().Fd, record.Name, FBranch.back().Error};
}

TEntryLookup::TAt TEntryLookup::AtFlat(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  const TTreeNode* top = FTree.GetFirst();
  const TTreeNode* folder = record.IsFile == 1 ? FFlat.FolderAbove(node) : node;
  std::string fullPath = record.IsFile == 1 ? JoinPath(folder ? folder->Data.Name : "", record.Name) : record.Name;
  const std::string& topPath = top->Data.Name;
  bool below = node != top && top->Data.IsFile == 0 && fullPath.size() > topPath.size() + 1 &&
               fullPath.starts_with(topPath) && (topPath == "/" || fullPath[topPath.size()] == '/');
  if (!below) return {AT_FDCWD, fullPath, 0};
  // A checksum list's names, and a legacy list's folders, lead down from the list's folder.
  std::string_view rest = std::string_view(fullPath).substr(topPath == "/" ? 1 : topPath.size() + 1);
  std::vector<std::string_view> steps{topPath};
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    steps.push_back(rest.substr(0, slash));
  }
  FReached = nullptr;
  const THeld& held = Reach(steps);
  std::string name(rest);
  if (!IsSingleComponent(name)) return {-1, name, ENOENT};
  return {held.Fd, name, held.Error};
}

const TEntryLookup::THeld& TEntryLookup::Reach(const std::vector<std::string_view>& steps) {
  std::size_t same = 0;
  while (same < FBranch.size() && same < steps.size() && FBranch[same].Name == steps[same]) ++same;
  Release(same);
  for (std::size_t i = same; i < steps.size(); ++i) {
    THeld held{std::string(steps[i]), -1, 0};
    if (i == 0) {
      held.Fd = ::open(held.Name.c_str(), FolderFlags);
    } else if (FBranch.back().Fd < 0) {
      held.Error = FBranch.back().Error;
    } else if (IsSingleComponent(held.Name)) {
      // A link in a folder's place is not followed: the folder listed is not there.
      held.Fd = ::openat(FBranch.back().Fd, held.Name.c_str(), FolderFlags | O_NOFOLLOW);
    } else {
      errno = ENOENT;
    }
    if (held.Fd < 0 && held.Error == 0) held.Error = errno;
    FBranch.push_back(std::move(held));
  }
  return FBranch.back();
}

void TEntryLookup::Release(std::size_t keep) {
  while (FBranch.size() > keep) {
    if (FBranch.back().Fd >= 0) ::close(FBranch.back().Fd);
    FBranch.pop_back();
  }
}
