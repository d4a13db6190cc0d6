/*
 * Keeps the list's nodes under a hidden top node, each parent holding its children in one array
 * whose cached rows RowOf renumbers only when asked. Nodes are built by placement new in FStore's
 * memory and go back through Destroy after their destructor runs. Each structural change is
 * bracketed by begin and end calls to the observer, when one is set, so a view can follow it.
 * Result details, root counts and progress sit in side tables keyed by node address, so removing a
 * node must drop its entries before a new node can reuse that address.
 */
#include "filelist/tree.h"

#include <algorithm>
#include <new>
#include <utility>

#include "filelist/tree_observer.h"

namespace {

// Counts the node and everything below it by recursion over rows; DeleteNode takes this before
// destroying, to lower FTotalCount by it.
std::size_t SubtreeSize(const TFileTree& tree, const TTreeNode* node) {
  std::size_t size = 1;
  for (std::size_t row = 0; row < node->ChildCount(); ++row) size += SubtreeSize(tree, tree.ChildAt(node, row));
  return size;
}

// True when `subtree` is `node` itself or one of its ancestors; a null node, as with no selection,
// gives false.
bool IsInSubtree(const TTreeNode* node, const TTreeNode* subtree) {
  for (; node; node = node->Parent()) {
    if (node == subtree) return true;
  }
  return false;
}

}  // namespace

// The top node comes from the heap and not from FStore, so Destroy and the store never see it.
TFileTree::TFileTree() : FTop(new TTreeNode) {}

TFileTree::~TFileTree() { DestroyRoots(); }

TTreeNode* TFileTree::GetFirst() const { return GetFirstChild(FTop.get()); }

TTreeNode* TFileTree::GetFirstChild(const TTreeNode* node) const {
  return node->ChildCount() ? node->FChildren->Nodes.front() : nullptr;
}

TTreeNode* TFileTree::GetLastChild(const TTreeNode* node) const {
  return node->ChildCount() ? node->FChildren->Nodes.back() : nullptr;
}

// A node's first child, else the next sibling of the node or of its nearest ancestor that has one,
// stopping at the top. Example: after the last file in root A's last folder comes root B.
TTreeNode* TFileTree::GetNext(const TTreeNode* node) const {
  if (TTreeNode* child = GetFirstChild(node)) return child;
  for (; node && node != FTop.get(); node = node->FParent) {
    if (TTreeNode* sibling = GetNextSibling(node)) return sibling;
  }
  return nullptr;
}

// Goes through RowOf, so it may renumber the siblings once; the last child gets nullptr from
// ChildAt.
TTreeNode* TFileTree::GetNextSibling(const TTreeNode* node) const {
  if (!node->FParent) return nullptr;
  return ChildAt(node->FParent, RowOf(node) + 1);
}

TTreeNode* TFileTree::GetPreviousSibling(const TTreeNode* node) const {
  if (!node->FParent) return nullptr;
  std::size_t row = RowOf(node);
  return row ? ChildAt(node->FParent, row - 1) : nullptr;
}

// The previous sibling's deepest last descendant, else the parent; the first root has nothing
// before it, as the top node is hidden.
TTreeNode* TFileTree::GetPrevious(const TTreeNode* node) const {
  if (TTreeNode* previous = GetPreviousSibling(node)) {
    while (TTreeNode* last = GetLastChild(previous)) previous = last;
    return previous;
  }
  return node->FParent == FTop.get() ? nullptr : node->FParent;
}

std::size_t TFileTree::RowOf(const TTreeNode* node) const {
  TTreeNode::TChildren& siblings = *node->FParent->FChildren;
  if (node->FRow < siblings.Nodes.size() && siblings.Nodes[node->FRow] == node) return node->FRow;
  // Inserts in the middle leave the rows behind them stale; one pass puts them right.
  for (std::size_t row = siblings.RowsValid; row < siblings.Nodes.size(); ++row) {
    siblings.Nodes[row]->FRow = static_cast<std::uint32_t>(row);
  }
  siblings.RowsValid = siblings.Nodes.size();
  return node->FRow;
}

TTreeNode* TFileTree::ChildAt(const TTreeNode* parent, std::size_t row) const {
  return row < parent->ChildCount() ? parent->FChildren->Nodes[row] : nullptr;
}

// The new node starts visible and collapsed; amInsertAfter needs an anchor with a parent, so never
// the top node.
TTreeNode* TFileTree::InsertNode(TTreeNode* anchor, TAttachMode mode) {
  TTreeNode* node = new (FStore.Take()) TTreeNode;
  switch (mode) {
    case amAddChildFirst:
      Attach(anchor, 0, node);
      break;
    case amAddChildLast:
      Attach(anchor, anchor->ChildCount(), node);
      break;
    case amInsertAfter:
      Attach(anchor->FParent, RowOf(anchor) + 1, node);
      break;
  }
  return node;
}

// The observer hears of the insert before the array changes and again after. Rows from `row` on
// shift by one, so only those before it stay valid: RowsValid falls to row + 1 when it was at or
// past row, and an append at the end just grows it by one.
void TFileTree::Attach(TTreeNode* parent, std::size_t row, TTreeNode* node) {
  if (FObserver) FObserver->BeginInsertNode(parent, row);
  if (!parent->FChildren) parent->FChildren = std::make_unique<TTreeNode::TChildren>();
  TTreeNode::TChildren& children = *parent->FChildren;
  node->FParent = parent;
  node->FRow = static_cast<std::uint32_t>(row);
  children.Nodes.insert(children.Nodes.begin() + static_cast<std::ptrdiff_t>(row), node);
  children.RowsValid = children.RowsValid >= row ? row + 1 : children.RowsValid;
  ++FTotalCount;
  if (FObserver) FObserver->EndInsertNode();
}

// Children first, then the node's destructor, which frees its child array, then its memory back to
// the store; no side table or observer is told here.
void TFileTree::Destroy(TTreeNode* node) {
  if (node->FChildren) {
    for (TTreeNode* child : node->FChildren->Nodes) Destroy(child);
  }
  node->~TTreeNode();
  FStore.Give(node);
}

// Resetting the top's child array leaves no pointers to nodes already given back.
void TFileTree::DestroyRoots() {
  if (!FTop->FChildren) return;
  for (TTreeNode* root : FTop->FChildren->Nodes) Destroy(root);
  FTop->FChildren.reset();
}

void TFileTree::FitChildren(TTreeNode* node) {
  if (node->FChildren) node->FChildren->Nodes.shrink_to_fit();
}

// Row, subtree size and whether the selection lies inside are all taken before any change. Details
// and progress go for the whole subtree and counts for the node itself, all before Destroy frees
// the addresses; RowsValid falls to the removed row, since later siblings now sit one lower.
void TFileTree::DeleteNode(TTreeNode* node) {
  TTreeNode* parent = node->FParent;
  std::size_t row = RowOf(node);
  std::size_t removed = SubtreeSize(*this, node);
  bool selectionGone = IsInSubtree(FSelected, node);
  if (FObserver) FObserver->BeginRemoveNode(parent, row);
  if (selectionGone) FSelected = nullptr;
  // ForgetDetails walks the whole subtree, so it is skipped when no node has details.
  if (!FDetails.empty()) ForgetDetails(node);
  FCounts.erase(node);
  std::erase_if(FProgress, [node](const auto& entry) { return IsInSubtree(entry.first, node); });
  TTreeNode::TChildren& siblings = *parent->FChildren;
  siblings.Nodes.erase(siblings.Nodes.begin() + static_cast<std::ptrdiff_t>(row));
  siblings.RowsValid = std::min(siblings.RowsValid, row);
  Destroy(node);
  FTotalCount -= removed;
  if (FObserver) FObserver->EndRemoveNode();
  // The view hears of the lost selection only after the removal has ended.
  if (selectionGone && FObserver) FObserver->SelectionChanged(nullptr);
}

void TFileTree::Clear() {
  if (FObserver) FObserver->BeginReset();
  DestroyRoots();
  // Every node has been destroyed by DestroyRoots before the store is released.
  FStore.Release();
  FDetails.clear();
  FProgress.clear();
  FCounts.clear();
  FTotalCount = 0;
  FSelected = nullptr;
  if (FObserver) FObserver->EndReset();
}

void TFileTree::Select(TTreeNode* node) {
  // Selecting the node already selected tells no one.
  if (node == FSelected) return;
  FSelected = node;
  if (FObserver) FObserver->SelectionChanged(node);
}

void TFileTree::DeleteSelectedNodes() {
  if (FSelected) DeleteNode(FSelected);
}

void TFileTree::ScrollIntoView(TTreeNode* node, bool centre) {
  // Each ancestor below the top goes through SetExpanded, so the observer hears of every one that
  // opens.
  for (TTreeNode* up = node->FParent; up && up != FTop.get(); up = up->FParent) SetExpanded(up, true);
  if (FObserver) FObserver->ScrollIntoView(node, centre);
}

// Any flag other than the visible one is reported as an expand change; an unchanged value tells no
// one, so hiding a hidden node costs nothing.
void TFileTree::SetState(TTreeNode* node, std::uint8_t state, bool on) {
  std::uint8_t states = on ? node->FStates | state : node->FStates & ~state;
  if (states == node->FStates) return;
  node->FStates = states;
  if (!FObserver) return;
  if (state == TTreeNode::VisibleState) {
    FObserver->VisibleChanged(node);
  } else {
    FObserver->ExpandedChanged(node);
  }
}

void TFileTree::SetVisible(TTreeNode* node, bool visible) { SetState(node, TTreeNode::VisibleState, visible); }

void TFileTree::SetExpanded(TTreeNode* node, bool expanded) { SetState(node, TTreeNode::ExpandedState, expanded); }

// Only nodes with children change, with painting paused for the whole walk.
void TFileTree::SetAllExpanded(bool expanded) {
  TPaintingPause pause(*this);
  for (TTreeNode* node = GetFirst(); node; node = GetNext(node)) {
    if (node->ChildCount()) SetExpanded(node, expanded);
  }
}

void TFileTree::FullExpand() { SetAllExpanded(true); }

void TFileTree::FullCollapse() { SetAllExpanded(false); }

void TFileTree::RepaintNode(const TTreeNode* node) {
  if (FObserver) FObserver->RepaintRequested(node);
}

void TFileTree::Repaint() {
  if (FObserver) FObserver->RepaintRequested(nullptr);
}

void TFileTree::SuspendPainting() {
  // Only the first of nested suspensions is reported.
  if (FPaintingSuspensions++ == 0 && FObserver) FObserver->PaintingSuspended();
}

void TFileTree::ResumePainting() {
  // A resume without a suspension is ignored, so the count never goes below zero.
  if (FPaintingSuspensions == 0) return;
  if (--FPaintingSuspensions == 0 && FObserver) FObserver->PaintingResumed();
}

// Each child array is stable-sorted and renumbered in full, so RowsValid covers it all. The
// observer brackets the whole reorder once; the top's children are sorted first because the walk
// starts at the first root, and each node's children before GetNext enters them, so the walk
// follows the new order.
void TFileTree::SortAll(TNodeCompare compare) {
  if (FObserver) FObserver->BeginReorder();
  auto before = [compare](const TTreeNode* a, const TTreeNode* b) { return compare(a->Data, b->Data) < 0; };
  auto sortChildren = [&before](TTreeNode* parent) {
    if (!parent->ChildCount()) return;
    TTreeNode::TChildren& children = *parent->FChildren;
    std::stable_sort(children.Nodes.begin(), children.Nodes.end(), before);
    for (std::size_t row = 0; row < children.Nodes.size(); ++row) {
      children.Nodes[row]->FRow = static_cast<std::uint32_t>(row);
    }
    children.RowsValid = children.Nodes.size();
  };
  // A parent's children are sorted before the walk descends into them.
  sortChildren(FTop.get());
  for (TTreeNode* node = GetFirst(); node; node = GetNext(node)) sortChildren(node);
  if (FObserver) FObserver->EndReorder();
}

// Empty details remove any older entry, so ResultDetailsOf gives nullptr; the erase is skipped
// when the map is empty.
void TFileTree::MarkResult(TTreeNode* node, TEntryResult result) {
  node->Data.CheckCode = result.Code;
  node->Data.Reason = result.Reason;
  if (!result.Details.IsEmpty()) {
    FDetails[node] = std::move(result.Details);
  } else if (!FDetails.empty()) {
    FDetails.erase(node);
  }
}

const TResultDetails* TFileTree::ResultDetailsOf(const TTreeNode* node) const {
  auto found = FDetails.find(node);
  return found == FDetails.end() ? nullptr : &found->second;
}

void TFileTree::SetCounts(const TTreeNode* root, TRootCounts counts) { FCounts[root] = counts; }

TRootCounts TFileTree::CountsOf(const TTreeNode* node) const {
  auto found = FCounts.find(node);
  return found == FCounts.end() ? TRootCounts{} : found->second;
}

// A linear search over the few files in progress. A negative count removes the entry; otherwise it
// updates the node's entry or appends one.
void TFileTree::SetProgress(const TTreeNode* node, std::int64_t bytes) {
  auto found = std::find_if(FProgress.begin(), FProgress.end(), [node](const auto& entry) { return entry.first == node; });
  if (bytes < 0) {
    if (found != FProgress.end()) FProgress.erase(found);
  } else if (found != FProgress.end()) {
    found->second = bytes;
  } else {
    FProgress.emplace_back(node, bytes);
  }
}

std::int64_t TFileTree::ProgressOf(const TTreeNode* node) const {
  for (const auto& [at, bytes] : FProgress) {
    if (at == node) return bytes;
  }
  return -1;
}

void TFileTree::ForgetDetails(const TTreeNode* subtree) {
  FDetails.erase(subtree);
  for (std::size_t row = 0; row < subtree->ChildCount(); ++row) ForgetDetails(ChildAt(subtree, row));
}
