#pragma once
// The tree an update writes: the loaded list's entries, less the missing ones
// when they are to go, with the new entries put in at their place in the list's
// order. It is a tree of its own, so the list the window shows stays as it was
// checked.

#include <vector>

#include "app/list_upkeep/list_update.h"
#include "app/list_upkeep/unlisted_entries.h"

class TFileTree;
class TTreeNode;

struct TUpdatedList {
  // Listed files to be digested again: BAD files when they are taken, and files
  // the list holds no digest for. Their entries keep the stored text until a
  // new digest comes.
  std::vector<TTreeNode*> Renew;
  // New folders and files in the order they came; the files have no digest yet.
  std::vector<TTreeNode*> NewEntries;
};

// Copies `checked` into the empty `updated`. A missing entry goes with its
// subtree when `dropMissing`; what went is added to `report.Dropped`. A
// replaced entry always goes with its subtree. A name repeated in a folder is
// copied once and added to `report.Duplicates`. `takeBad` puts the BAD files
// among those to renew. Counts `report.Kept`.
TUpdatedList CopyListedEntries(const TFileTree& checked, TFileTree& updated, bool dropMissing, bool takeBad,
                               TListUpdate& report);

// Puts each new entry below its folder in `updated`, among its siblings where the
// list's order puts it. `entries` come as FindUnlistedEntries gives them, each
// folder before what it holds.
void InsertNewEntries(TFileTree& updated, const std::vector<TUnlistedEntry>& entries, TUpdatedList& list);

// The root's folder and file counts, from what the tree now holds.
void CountRootEntries(TFileTree& updated);
