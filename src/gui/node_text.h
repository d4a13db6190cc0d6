#pragma once
// What a row of the list shows: the text of a cell and the node's image. Both
// read the node's record and nothing else, since they run for every visible
// cell on every repaint.

#include <string>

#include "filelist/file_node.h"

class TTreeNode;

// The node images.
inline constexpr int niFolderClosed = 0;
inline constexpr int niFolderOpen = 1;
inline constexpr int niFile = 2;
inline constexpr int niNone = -1;

// Column 0: a root of a tree list shows the last name of its path (the
// file-system root shows itself); deeper nodes their own name; a flat entry its
// Name unchanged. Column 1 holds no text.
std::string vstGetText(const TFileNode& record, int column);

// Tree entries only, column 0 only; niNone everywhere else.
int vstGetImageIndex(const TFileNode& record, bool expanded, int column);
