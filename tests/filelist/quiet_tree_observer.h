/*
 * Implements all fifteen TTreeObserver callbacks with empty bodies. Because each one is marked
 * override, a changed signature in the observer interface stops this class from compiling.
 */
#pragma once
// A tree observer that ignores everything; tests override only what they watch.

#include "filelist/tree_observer.h"

class TQuietTreeObserver : public TTreeObserver {
 public:
  void BeginInsertNode(const TTreeNode*, std::size_t) override {}
  void EndInsertNode() override {}
  void BeginRemoveNode(const TTreeNode*, std::size_t) override {}
  void EndRemoveNode() override {}
  void BeginReset() override {}
  void EndReset() override {}
  void BeginReorder() override {}
  void EndReorder() override {}
  void PaintingSuspended() override {}
  void PaintingResumed() override {}
  void RepaintRequested(const TTreeNode*) override {}
  void VisibleChanged(const TTreeNode*) override {}
  void ExpandedChanged(const TTreeNode*) override {}
  void SelectionChanged(const TTreeNode*) override {}
  void ScrollIntoView(const TTreeNode*, bool) override {}
};
