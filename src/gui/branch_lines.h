#pragma once
// The tree's black dotted lines and its expand buttons, left of each row.

#include <QRect>

class QPainter;
class TFileTree;
class TTreeNode;

// `area` is the space left of the node's own cell content: one step of
// `indent` pixels per level, the node's own step last.
void DrawBranches(QPainter& painter, const QRect& area, int indent, bool lines, const TFileTree& tree,
                  const TTreeNode* node);
