#pragma once
// Where the run and the list reader look a node up on disk. An entry is looked
// up relative to its folder, reached from the top of its list one name at a
// time and never through a link: a folder that has been replaced by a link is
// not entered, just as a scan never enters one, and no path grows too long to
// be looked up, however deep the tree. The top is a tree's root, or a flat
// list's first folder entry (the folder that holds the list), from which the
// flat list's other folder entries and its files' names lead down. The folders
// of the branch the caller is in stay open while it is among them. Roots, and
// flat entries that do not lie below the first, go by their full paths.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/node_path.h"
#include "filelist/result_details.h"

class TEventPump;
class TFileTree;
class TReadableFile;
class TTreeNode;

class TEntryLookup final {
 public:
  explicit TEntryLookup(const TFileTree& tree) : FTree(tree) {}
  ~TEntryLookup();
  TEntryLookup(const TEntryLookup&) = delete;
  TEntryLookup& operator=(const TEntryLookup&) = delete;

  // CheckEntry of the node, with why; an entry whose folder cannot be reached is
  // missing or unreadable as that folder is.
  TEntryResult Check(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize);
  // Whether a folder stands where the node is looked up, as CheckEntry of a
  // file tells only as missing.
  bool IsFolder(const TTreeNode* node);
  // TestFileKeepingOpen of the node's file.
  TEntryResult CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                TReadableFile& file);

 private:
  struct THeld {
    std::string Name;  // the top's full path for the first step
    int Fd;            // -1 when it could not be opened
    int Error;         // then why
  };
  // The folder descriptor (AT_FDCWD for a full path) and the name to look up
  // from it; a descriptor of -1 when the folder cannot be reached, for the
  // reason in Error.
  struct TAt {
    int FolderFd;
    std::string Name;
    int Error;
  };

  TAt At(const TTreeNode* node);
  TAt AtFlat(const TTreeNode* node);
  // Holds the branch of `steps` open (the top's full path, then one name per
  // folder) and returns its last step.
  const THeld& Reach(const std::vector<std::string_view>& steps);
  // Closes the branch below its first `keep` folders.
  void Release(std::size_t keep);

  const TFileTree& FTree;
  TFlatPaths FFlat{FTree};
  std::vector<THeld> FBranch;           // the top first
  const TTreeNode* FReached = nullptr;  // the tree folder FBranch leads to, if any
};
