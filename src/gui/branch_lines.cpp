/*
 * Draws one row's branch guides into its indent area: a dotted line through the node's own step, a
 * stub to the content, a full-height line for each ancestor with a shown sibling below, and a plus
 * or minus box for folders with shown children. Only visible siblings and children are counted.
 */
#include "gui/branch_lines.h"

#include <QBrush>
#include <QPainter>

#include "filelist/tree.h"

namespace {

// Siblings hidden by a filter do not count: a line that led to nothing shown
// would hang in the air.
bool HasShownSiblingBelow(const TFileTree& tree, const TTreeNode* node) {
  for (const TTreeNode* next = tree.GetNextSibling(node); next; next = tree.GetNextSibling(next)) {
    if (next->IsVisible()) return true;
  }
  return false;
}

bool HasShownChild(const TFileTree& tree, const TTreeNode* node) {
  for (const TTreeNode* child = tree.GetFirstChild(node); child; child = tree.GetNextSibling(child)) {
    if (child->IsVisible()) return true;
  }
  return false;
}

void DottedLine(QPainter& painter, const QRect& line) { painter.fillRect(line, QBrush(Qt::black, Qt::Dense4Pattern)); }

void DrawButton(QPainter& painter, int centreX, int centreY, bool expanded) {
  QRect box(centreX - 4, centreY - 4, 9, 9);
  painter.fillRect(box, Qt::white);
  painter.setPen(QColor(128, 128, 128));
  painter.drawRect(box.adjusted(0, 0, -1, -1));
  painter.fillRect(QRect(centreX - 2, centreY, 5, 1), Qt::black);
  if (!expanded) painter.fillRect(QRect(centreX, centreY - 2, 1, 5), Qt::black);
}

}  // namespace

void DrawBranches(QPainter& painter, const QRect& area, int indent, bool lines, const TFileTree& tree,
                  const TTreeNode* node) {
  if (indent <= 0) return;
  painter.save();
  painter.setBrushOrigin(0, 0);
  const int top = area.top();
  const int bottom = area.bottom();
  const int middle = top + area.height() / 2;
  // The node's own step is the last one; its ancestors' steps go leftwards.
  int step = area.right() + 1 - indent;
  int centre = step + indent / 2;
  if (lines) {
    bool firstRoot = node == tree.GetFirst();
    // The first root starts at the middle, so no line rises above the list. The line stops at the
    // middle when no shown sibling follows.
    int from = firstRoot ? middle : top;
    int to = HasShownSiblingBelow(tree, node) ? bottom : middle;
    DottedLine(painter, QRect(centre, from, 1, to - from + 1));
    DottedLine(painter, QRect(centre, middle, step + indent - centre, 1));
    // Each ancestor sits one step further left. The walk stops at the root or at the area's left
    // edge, so deep nodes in a narrow area lose their outer lines.
    int x = step - indent;
    for (const TTreeNode* up = node->Parent(); up != tree.RootNode() && x >= area.left();
         up = up->Parent(), x -= indent) {
      if (HasShownSiblingBelow(tree, up)) DottedLine(painter, QRect(x + indent / 2, top, 1, bottom - top + 1));
    }
  }
  if (node->Data.IsFile == 0 && HasShownChild(tree, node)) DrawButton(painter, centre, middle, node->IsExpanded());
  painter.restore();
}
