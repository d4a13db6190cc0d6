#pragma once
// Whoever shows the tree (the Qt model adapter) hears about every change here.
// Structural changes come in begin/end pairs around the change, so an item
// model can translate them one to one into its own begin/end calls; rows are
// positions among the parent's children.

#include <cstddef>

class TTreeNode;

class TTreeObserver {
 public:
  virtual ~TTreeObserver() = default;

  virtual void BeginInsertNode(const TTreeNode* parent, std::size_t row) = 0;
  virtual void EndInsertNode() = 0;
  virtual void BeginRemoveNode(const TTreeNode* parent, std::size_t row) = 0;
  virtual void EndRemoveNode() = 0;
  virtual void BeginReset() = 0;
  virtual void EndReset() = 0;
  // Sorting moves children within their parents; no node comes or goes.
  virtual void BeginReorder() = 0;
  virtual void EndReorder() = 0;

  // Sent when the outermost suspension starts and when the last one ends.
  virtual void PaintingSuspended() = 0;
  virtual void PaintingResumed() = 0;
  // `node` is nullptr when everything should be redrawn.
  virtual void RepaintRequested(const TTreeNode* node) = 0;

  virtual void VisibleChanged(const TTreeNode* node) = 0;
  virtual void ExpandedChanged(const TTreeNode* node) = 0;
  virtual void SelectionChanged(const TTreeNode* node) = 0;
  virtual void ScrollIntoView(const TTreeNode* node, bool centre) = 0;
};
