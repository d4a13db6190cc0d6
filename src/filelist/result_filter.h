#pragma once
// The result filters: which result codes the list holds, and showing only the
// entries of one result together with the folders that lead to them. Filtering
// hides nodes; it never removes them.

#include <cstdint>

#include "filelist/file_node.h"

class TFileTree;

// Bit n set when some node has CheckCode n (0..6, 8); bit 7 set when the list is not empty.
using TPresentResults = std::uint16_t;

// The filter code that shows every node, and the bit of a non-empty list.
inline constexpr NodeCheck AllResults = 7;

inline bool HasResult(TPresentResults present, NodeCheck code) { return code < 16 && (present >> code) & 1; }

// Looks at every node's result, with painting suspended.
TPresentResults RebuildPresentResults(TFileTree& tree);

// Code 7: every hidden node is shown again; folders stay open or closed as they
// are. Any other code: a node is shown when it has that code, and so is every
// folder that leads to it (opened on the way); everything else is hidden.
// Selects the first root. An empty list is an assertion failure.
void ApplyFilter(TFileTree& tree, NodeCheck code);
