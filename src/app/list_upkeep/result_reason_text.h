#pragma once
// Why an entry got its result, in words, for a report or anything else that
// shows more than the mark.

#include <string>

class TFileTree;
class TTreeNode;

// Empty when the result needs no reason (good, present) or none is known.
std::string ResultReasonText(const TFileTree& tree, const TTreeNode* node);
