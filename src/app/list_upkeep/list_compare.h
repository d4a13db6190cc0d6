#pragma once
// A list loaded for checking compared with another list in place of the disk:
// a listed file is good when the other list holds the same digest at the same
// place relative to its folder, bad when it holds another, missing when it
// holds none; what only the other list holds joins the tree as new entries.
// Only the two lists are read, so lists made on two machines, mounted at
// different places, compare.

#include <string>
#include <string_view>
#include <vector>

#include "hashlist/list_algo.h"

class TFileTree;
class TTreeNode;
class TPrecheckView;

// Reads the list at `path` into the empty `tree` by the readers a list to check
// is loaded with, without looking for any of its entries on disk. A checksum
// list whose digest length fits two algorithms is taken as `expected` when that
// is one of them. Returns the list's algorithm. Throws what the readers throw:
// TListFileError or TStandardListError (std::runtime_error) when the list
// cannot be read or used, TAssertionFailure when it breaks its format's rules;
// laUnknown when the reader refused it after telling `precheck` why.
TListAlgo ReadListToCompare(TFileTree& tree, const std::string& path, TListAlgo expected, TPrecheckView& precheck);

// Marks every entry of `checked`, the list at `checkedList`, against `other`,
// the list at `otherList`, and puts what only `other` holds into `checked`,
// marked new. Entries marked new before are taken out first. Returns the new
// entries in the order they were put in.
std::vector<TTreeNode*> MarkAgainstList(TFileTree& checked, const std::string& checkedList, const TFileTree& other,
                                        const std::string& otherList);

// `fullPath` relative to `listFolder` (normalised, as ListFolderOf gives it);
// the folder itself gives "". A legacy list may name folders outside its own:
// their paths stay full.
std::string PathInListFolder(const std::string& fullPath, std::string_view listFolder);
