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
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "filelist/node_path.h"
#include "filelist/result_details.h"

class TEventPump;
class TFileTree;
class TReadableFile;
class TTreeNode;

// A folder held open, closed when its last holder lets go: a reader thread
// keeps the folder of the file it reads open after the lookup has moved on.
class TOpenFolder final {
 public:
  explicit TOpenFolder(int fd) : Fd(fd) {}
  ~TOpenFolder();
  TOpenFolder(const TOpenFolder&) = delete;
  TOpenFolder& operator=(const TOpenFolder&) = delete;
  const int Fd;
};

class TEntryLookup final {
 public:
  // Where a node is looked up on disk, for whoever looks later or on another
  // thread: a folder descriptor (AT_FDCWD for a full path, -1 when the folder
  // cannot be reached, for the reason in Error) and the name to look up there.
  struct TPlace {
    std::shared_ptr<const TOpenFolder> Folder;  // holds FolderFd open
    int FolderFd;
    std::string Name;
    int Error;
    // The size the tree holds for a file that the listing of its folder names
    // a regular file; -1 when it does not, for a folder, and from Place.
    std::int64_t ListedSize = -1;
  };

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
  // TestFileKeepingOpen of the node's file, on its folder's listing where that
  // names it a regular file and `onListing` allows.
  TEntryResult CheckKeepingOpen(TEventPump& pump, const TTreeNode* node, std::int64_t expectedSize,
                                TReadableFile& file, bool onListing = true);
  TPlace Place(const TTreeNode* node);
  // Place of a node about to be read, with its ListedSize: its folder is listed
  // for the first file read from it.
  TPlace PlaceToRead(const TTreeNode* node);

 private:
  struct THeld {
    std::string Name;                         // the top's full path for the first step
    std::shared_ptr<const TOpenFolder> Open;  // null when it could not be opened
    int Error;                                // then why
    int Fd() const { return Open ? Open->Fd : -1; }
  };

  TPlace PlaceFlat(const TTreeNode* node);
  // Holds the branch of `steps` open (the top's full path, then one name per
  // folder) and returns its last step.
  const THeld& Reach(const std::vector<std::string_view>& steps);
  // Closes the branch below its first `keep` folders.
  void Release(std::size_t keep);
  // Whether the branch's last folder lists `name` as a regular file; the folder
  // is listed once, for the first file asked about.
  bool ListsRegularFile(const std::string& name);

  const TFileTree& FTree;
  TFlatPaths FFlat{FTree};
  std::vector<THeld> FBranch;           // the top first
  const TTreeNode* FReached = nullptr;  // the tree folder FBranch leads to, if any
  // The hashed names of the regular files that the branch's last folder lists,
  // in order; empty until it is listed. A name that shares a hash with a
  // regular file's is opened on that word and then found no such file by the
  // look after reading, as one replaced since the listing would be.
  std::vector<std::uint64_t> FRegularFiles;
  bool FListed = false;
  std::vector<char> FListingBatch;
};
