#pragma once
// Builds small trees by hand and writes a tree's shape as one line, so a test
// can state a whole expected tree at once: "A(a1(x) a2) B".

#include <string>

#include "filelist/tree.h"

TTreeNode* AddNode(TFileTree& tree, TTreeNode* parent, const std::string& name, std::uint8_t isFile,
                   NodeCheck code = ncNone);

// Names in display order, children in parentheses. Hidden nodes are left out when
// `visibleOnly` is set; expanded folders carry a "+" after their name then.
std::string Outline(const TFileTree& tree, bool visibleOnly = false);
// The same for the nodes below `parent` only.
std::string OutlineBelow(const TFileTree& tree, const TTreeNode* parent, bool visibleOnly = false);
