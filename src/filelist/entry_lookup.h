#pragma once
// Where the run and the list reader look a node up on disk. An entry of a
// tree-shaped list is looked up relative to its folder, reached from the root
// one name at a time and never through a link: a folder that has been replaced
// by a link is not entered, just as a scan never enters one, and no path grows
// too long to be looked up, however deep the tree. The folders of the branch
// the caller is in stay open while it is among them. Roots and the entries of
// flat lists go by their full paths.

#include <cstdint>
#include <string>
#include <vector>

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
  // TestFileKeepingOpen of the node's file.
  TEntryResult CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                TReadableFile& file);

 private:
  struct THeld {
    const TTreeNode* Folder;
    int Fd;     // -1 when it could not be opened
    int Error;  // then why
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
  // Holds the branch from the root down to `folder` open and returns its last step.
  const THeld& Reach(const TTreeNode* folder);
  // Closes the branch below its first `keep` folders.
  void Release(std::size_t keep);

  const TFileTree& FTree;
  std::vector<THeld> FBranch;  // the root first
};
