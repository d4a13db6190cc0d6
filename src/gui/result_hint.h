#pragma once
// The hint a row of the list shows while the pointer rests on it: what the
// list and the disk say about the entry, so that a result explains itself. It
// reads the node's record, the details the tree keeps beside it and the
// records of its ancestors; never the disk.

#include <QString>

class TFileTree;
class TTreeNode;

// Rich text: the entry's path, then its result; the path alone for an entry
// with nothing to explain (a present folder, a file not yet digested).
QString ResultHint(const TFileTree& tree, const TTreeNode* node);
