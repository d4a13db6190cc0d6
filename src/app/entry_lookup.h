#pragma once
// Where the run looks a node up on disk. A file of a tree-shaped list is looked
// up relative to its folder, held open while the run is among that folder's
// files, which spares the walk along the full path for every file; anything
// else goes by its full path.

#include <string>

class TFileTree;
class TTreeNode;

class TEntryLookup final {
 public:
  explicit TEntryLookup(const TFileTree& tree) : FTree(tree) {}
  ~TEntryLookup();
  TEntryLookup(const TEntryLookup&) = delete;
  TEntryLookup& operator=(const TEntryLookup&) = delete;

  // A folder descriptor (AT_FDCWD for none) and the name to look up from it.
  struct TAt {
    int FolderFd;
    std::string Name;
  };
  TAt At(const TTreeNode* node);

 private:
  void HoldFolder(const TTreeNode* folder);

  const TFileTree& FTree;
  const TTreeNode* FFolder = nullptr;
  int FFolderFd = -1;  // -1 also when FFolder could not be opened
};
