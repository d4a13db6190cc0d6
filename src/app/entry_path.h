#pragma once
// The full path on disk of any node of the list, whichever shape the list has.

#include <string>

class TFileTree;
class TTreeNode;

// A flat list's folder entry holds its full path and its file entries follow
// their folder entry; a tree's node joins its ancestors' names.
std::string EntryPath(const TFileTree& tree, const TTreeNode* node);
