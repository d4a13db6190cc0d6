#pragma once
// The list's order: folders before files, names compared naturally, so runs of
// digits compare by their value (file2 before file10).

#include <string_view>

#include "filelist/file_node.h"

class TFileTree;

// -1, 0 or 1. ASCII capitals compare as their small letters; every other byte by
// its unsigned value. Equal numbers of different length (7, 007) go on comparing
// from the end of the shorter run in both names.
int CompareNames(std::string_view a, std::string_view b);

// Folders first, then by CompareNames of the Names (full paths for roots).
int vstCompareNodes(const TFileNode& node1, const TFileNode& node2);

// Sorts the roots and every node's children by vstCompareNodes; equal nodes keep
// their order.
void SortTree(TFileTree& tree);
