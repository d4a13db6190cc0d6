#pragma once
// The list's node tree: a hidden top node whose children are the roots, one
// TFileNode per node, in an order the program decides. Children sit in one
// array per parent, so "child at row" is an index and "row of node" is a cached
// position, renumbered lazily after inserts in the middle; a model adapter can
// answer both in constant time. Nodes live in the tree's own store, side by
// side in large blocks, and keep their address for as long as they live.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "filelist/file_node.h"
#include "filelist/node_store.h"
#include "filelist/result_details.h"

class TTreeObserver;

enum TAttachMode : std::uint8_t { amAddChildFirst, amAddChildLast, amInsertAfter };

// Negative, 0 or positive, as `a` stands before, with or after `b`.
using TNodeCompare = int (*)(const TFileNode& a, const TFileNode& b);

// What lies below a root, as its scan or its list counted it.
struct TRootCounts {
  std::int32_t FoldCount = -1;  // folders below; -1 where unknown, as after an aborted scan
  std::int32_t FileCount = -1;  // files below; likewise
};

class TTreeNode final {
 public:
  TFileNode Data;

  // The hidden top node for a root; nullptr only for the top node itself.
  TTreeNode* Parent() const { return FParent; }
  std::size_t ChildCount() const { return FChildren ? FChildren->Nodes.size() : 0; }
  bool IsVisible() const { return FStates & VisibleState; }
  bool IsExpanded() const { return FStates & ExpandedState; }

 private:
  friend class TFileTree;

  struct TChildren {
    std::vector<TTreeNode*> Nodes;
    std::size_t RowsValid = 0;  // every child before this position knows its row
  };

  static constexpr std::uint8_t VisibleState = 1;
  static constexpr std::uint8_t ExpandedState = 2;

  TTreeNode* FParent = nullptr;
  // Allocated with the first child: most nodes are files and never need it.
  std::unique_ptr<TChildren> FChildren;
  mutable std::uint32_t FRow = 0;
  std::uint8_t FStates = VisibleState;
};

class TFileTree final {
 public:
  TFileTree();
  ~TFileTree();
  TFileTree(const TFileTree&) = delete;
  TFileTree& operator=(const TFileTree&) = delete;

  // The observer must outlive the tree or be replaced first; nullptr for none.
  void SetObserver(TTreeObserver* observer) { FObserver = observer; }

  TTreeNode* RootNode() const { return FTop.get(); }
  std::size_t TotalCount() const { return FTotalCount; }  // every node but the hidden top
  bool IsEmpty() const { return FTotalCount == 0; }

  // Traversal; each returns nullptr where there is nothing more.
  TTreeNode* GetFirst() const;
  TTreeNode* GetFirstChild(const TTreeNode* node) const;
  TTreeNode* GetLastChild(const TTreeNode* node) const;
  TTreeNode* GetNext(const TTreeNode* node) const;  // pre-order
  TTreeNode* GetNextSibling(const TTreeNode* node) const;
  TTreeNode* GetPreviousSibling(const TTreeNode* node) const;
  TTreeNode* GetPrevious(const TTreeNode* node) const;  // display order
  bool IsRoot(const TTreeNode* node) const { return node->Parent() == FTop.get(); }

  std::size_t RowOf(const TTreeNode* node) const;
  TTreeNode* ChildAt(const TTreeNode* parent, std::size_t row) const;

  // Inserts a blank, visible, collapsed node relative to `anchor`: as its first or
  // last child, or right after it among its siblings.
  TTreeNode* InsertNode(TTreeNode* anchor, TAttachMode mode);
  // Gives back the room a node's child array grew beyond its children; for
  // folders whose entries are all in, such as a scanned folder.
  void FitChildren(TTreeNode* node);
  // Deletes the node with its whole subtree.
  void DeleteNode(TTreeNode* node);
  void Clear();

  void Select(TTreeNode* node);  // nullptr clears the selection
  TTreeNode* GetFirstSelected() const { return FSelected; }
  void DeleteSelectedNodes();
  // Expands the node's ancestors so it can be shown, then asks the view to scroll.
  void ScrollIntoView(TTreeNode* node, bool centre);

  void SetVisible(TTreeNode* node, bool visible);
  void SetExpanded(TTreeNode* node, bool expanded);
  void FullExpand();
  void FullCollapse();

  void RepaintNode(const TTreeNode* node);
  void Repaint();
  // Nestable: painting comes back when every suspension has been resumed.
  void SuspendPainting();
  void ResumePainting();
  bool IsPaintingSuspended() const { return FPaintingSuspensions > 0; }

  // Sorts the roots and the children of every node, keeping equal nodes in order.
  void SortAll(TNodeCompare compare);

  // Puts a decided result into the node: its code and reason into the record,
  // whatever it rests on beside the tree, in place of what was there before.
  void MarkResult(TTreeNode* node, TEntryResult result);
  // What the node's result rests on; nullptr when it rests on nothing more than
  // its code and reason. Details go with their node.
  const TResultDetails* ResultDetailsOf(const TTreeNode* node) const;

  // Only roots have counts, so they are kept beside the tree and not in every
  // record; a node without any reads {-1, -1}. They go with their root.
  void SetCounts(const TTreeNode* root, TRootCounts counts);
  TRootCounts CountsOf(const TTreeNode* node) const;

  // How far a file being digested has been read. Only the one or few files a
  // run is at have any, so they are kept beside the tree and not in every
  // record; -1 for every other node. Setting -1 ends it.
  void SetProgress(const TTreeNode* node, std::int64_t bytes);
  std::int64_t ProgressOf(const TTreeNode* node) const;

 private:
  void Attach(TTreeNode* parent, std::size_t row, TTreeNode* node);
  // Gives the node and everything below it back to the store.
  void Destroy(TTreeNode* node);
  void DestroyRoots();
  void SetState(TTreeNode* node, std::uint8_t state, bool on);
  void SetAllExpanded(bool expanded);
  void ForgetDetails(const TTreeNode* subtree);

  TNodeStore FStore{sizeof(TTreeNode), alignof(TTreeNode)};
  std::unique_ptr<TTreeNode> FTop;
  std::size_t FTotalCount = 0;
  TTreeNode* FSelected = nullptr;
  int FPaintingSuspensions = 0;
  TTreeObserver* FObserver = nullptr;
  // Only the few nodes whose result rests on more than its code are here.
  std::unordered_map<const TTreeNode*, TResultDetails> FDetails;
  std::vector<std::pair<const TTreeNode*, std::int64_t>> FProgress;
  std::unordered_map<const TTreeNode*, TRootCounts> FCounts;
};

// Keeps the tree's painting suspended for one scope.
class TPaintingPause final {
 public:
  explicit TPaintingPause(TFileTree& tree) : FTree(tree) { FTree.SuspendPainting(); }
  ~TPaintingPause() { FTree.ResumePainting(); }
  TPaintingPause(const TPaintingPause&) = delete;
  TPaintingPause& operator=(const TPaintingPause&) = delete;

 private:
  TFileTree& FTree;
};
