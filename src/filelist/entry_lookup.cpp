#include "filelist/entry_lookup.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>

#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/folder_listing.h"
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

std::uint64_t NameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

TOpenFolder::~TOpenFolder() { ::close(Fd); }

TEntryLookup::~TEntryLookup() { Release(0); }

TEntryResult TEntryLookup::Check(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize) {
  TPlace at = Place(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    return ResultOfFailedLook(at.Error);
  }
  return TestEntryAt(pump, at.FolderFd, at.Name.c_str(), node->Data.IsFile, expectedSize);
}

bool TEntryLookup::IsFolder(const TTreeNode* node) {
  TPlace at = Place(node);
  struct stat attributes;
  return at.FolderFd != -1 && ::fstatat(at.FolderFd, at.Name.c_str(), &attributes, 0) == 0 &&
         S_ISDIR(attributes.st_mode);
}

TEntryResult TEntryLookup::CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                            TReadableFile& file, bool onListing) {
  TPlace at = onListing ? PlaceToRead(node) : Place(node);
  if (at.FolderFd == -1) {
    pump.PumpEvents();
    file = TReadableFile();
    return ResultOfFailedLook(at.Error);
  }
  return TestFileKeepingOpen(pump, at.FolderFd, at.Name.c_str(), expectedSize, file, at.ListedSize);
}

TEntryLookup::TPlace TEntryLookup::Place(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  if (record.Layout != nlTree) return PlaceFlat(node);
  if (FTree.IsRoot(node)) return {nullptr, AT_FDCWD, record.Name, 0};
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
  if (!IsSingleComponent(record.Name)) return {nullptr, -1, record.Name, ENOENT};
  const THeld& held = FBranch.back();
  return {held.Open, held.Fd(), record.Name, held.Error};
}

TEntryLookup::TPlace TEntryLookup::PlaceToRead(const TTreeNode* node) {
  TPlace at = Place(node);
  const TFileNode& record = node->Data;
  // Only the entries of a tree's folders are reached through the branch that a listing describes.
  const bool inBranch = record.Layout == nlTree && !FTree.IsRoot(node) && at.Folder;
  if (inBranch && record.IsFile == 1 && record.Size >= 0 && ListsRegularFile(at.Name)) at.ListedSize = record.Size;
  return at;
}

TEntryLookup::TPlace TEntryLookup::PlaceFlat(const TTreeNode* node) {
  const TFileNode& record = node->Data;
  const TTreeNode* top = FTree.GetFirst();
  const TTreeNode* folder = record.IsFile == 1 ? FFlat.FolderAbove(node) : node;
  std::string fullPath = record.IsFile == 1 ? JoinPath(folder ? folder->Data.Name : "", record.Name) : record.Name.Text();
  std::string_view topPath = top->Data.Name;
  bool below = node != top && top->Data.IsFile == 0 && fullPath.size() > topPath.size() + 1 &&
               fullPath.starts_with(topPath) && (topPath == "/" || fullPath[topPath.size()] == '/');
  if (!below) return {nullptr, AT_FDCWD, fullPath, 0};
  // A checksum list's names, and a legacy list's folders, lead down from the list's folder.
  std::string_view rest = std::string_view(fullPath).substr(topPath == "/" ? 1 : topPath.size() + 1);
  std::vector<std::string_view> steps{topPath};
  for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos; rest.remove_prefix(slash + 1)) {
    steps.push_back(rest.substr(0, slash));
  }
  FReached = nullptr;
  const THeld& held = Reach(steps);
  std::string name(rest);
  if (!IsSingleComponent(name)) return {nullptr, -1, name, ENOENT};
  return {held.Open, held.Fd(), name, held.Error};
}

const TEntryLookup::THeld& TEntryLookup::Reach(const std::vector<std::string_view>& steps) {
  std::size_t same = 0;
  while (same < FBranch.size() && same < steps.size() && FBranch[same].Name == steps[same]) ++same;
  Release(same);
  FListed = false;
  for (std::size_t i = same; i < steps.size(); ++i) {
    THeld held{std::string(steps[i]), nullptr, 0};
    int fd = -1;
    if (i == 0) {
      fd = ::open(held.Name.c_str(), FolderFlags);
    } else if (FBranch.back().Fd() < 0) {
      held.Error = FBranch.back().Error;
    } else if (IsSingleComponent(held.Name)) {
      // A link in a folder's place is not followed: the folder listed is not there.
      fd = ::openat(FBranch.back().Fd(), held.Name.c_str(), FolderFlags | O_NOFOLLOW);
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

bool TEntryLookup::ListsRegularFile(const std::string& name) {
  if (!FListed) {
    FListed = true;
    FRegularFiles.clear();
    // The branch holds its folders by place only; listing takes an open of its own.
    int fd = ::openat(FBranch.back().Fd(), ".", O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
      if (FListingBatch.empty()) FListingBatch.resize(ListingBatchSize);
      TFolderListing listing(fd, FListingBatch);
      for (TFolderListing::TEntry entry; listing.Next(entry);) {
        if (entry.Type == DT_REG) FRegularFiles.push_back(NameHash(entry.Name));
      }
      ::close(fd);
      std::sort(FRegularFiles.begin(), FRegularFiles.end());
    }
  }
  return std::binary_search(FRegularFiles.begin(), FRegularFiles.end(), NameHash(name));
}
