#pragma once
// The node tree as a Qt item model. Rows and parents come from the tree's own
// arrays in constant time; every change of the tree arrives through the tree's
// observer and is announced with the matching begin/end calls.
//
// While the tree's painting is suspended (a scan, a list read, a sort, a
// filter), structural changes are gathered into one model reset that ends when
// painting resumes, or every half second while it stays suspended, so a long
// loading redraws at most twice a second. The view's own state (expanded,
// and selected rows) is kept in the tree's flags; the view is told to take
// them over after every such batch.
//
// Nodes that a filter hides are left out of the model altogether rather than
// hidden row by row in the view: a filter over a large list hides most of it,
// and the view would keep a persistent index for every hidden row. A parent
// with hidden children gets a table of its shown ones, rebuilt in one pass
// whenever visibility changed; every other parent is answered from the tree.

#include <QAbstractItemModel>
#include <QTimer>
#include <unordered_map>
#include <vector>

#include "filelist/tree_observer.h"

class TFileTree;
class TTreeNode;

// What the model asks of the view beyond the model's own signals.
class TListViewer {
 public:
  virtual ~TListViewer() = default;
  // Takes every shown node's expanded flag and the selection from the tree.
  virtual void SyncWithTree() = 0;
  virtual void ShowExpanded(const TTreeNode* node) = 0;
  virtual void ShowSelected(const TTreeNode* node) = 0;  // nullptr: nothing selected
  virtual void ScrollToNode(const TTreeNode* node, bool centre) = 0;
  virtual void RepaintRow(const TTreeNode* node) = 0;  // nullptr: every row
  // While frozen, the model is between the two halves of a reset: nothing may be painted.
  virtual void Freeze(bool frozen) = 0;
};

class TListModel final : public QAbstractItemModel, private TTreeObserver {
  Q_OBJECT

 public:
  static constexpr int ColumnCount = 2;
  static constexpr int RefreshMilliseconds = 500;

  // Attaches itself as the tree's observer; `viewer` may be nullptr.
  TListModel(TFileTree& tree, TListViewer* viewer, QObject* parent = nullptr);
  ~TListModel() override;

  TFileTree& Tree() const { return FTree; }
  TTreeNode* NodeOf(const QModelIndex& index) const;
  // Invalid for a node that a filter hides, itself or above it.
  QModelIndex IndexOf(const TTreeNode* node, int column = 0) const;

  QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
  QModelIndex parent(const QModelIndex& child) const override;
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  bool hasChildren(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  void BeginInsertNode(const TTreeNode* parent, std::size_t row) override;
  void EndInsertNode() override;
  void BeginRemoveNode(const TTreeNode* parent, std::size_t row) override;
  void EndRemoveNode() override;
  void BeginReset() override;
  void EndReset() override;
  void BeginReorder() override;
  void EndReorder() override;
  void PaintingSuspended() override;
  void PaintingResumed() override;
  void RepaintRequested(const TTreeNode* node) override;
  void VisibleChanged(const TTreeNode* node) override;
  void ExpandedChanged(const TTreeNode* node) override;
  void SelectionChanged(const TTreeNode* node) override;
  void ScrollIntoView(const TTreeNode* node, bool centre) override;

  // True when the change is gathered into a reset instead: the batch's, or,
  // while a filter hides nodes, one around this change alone.
  bool JoinBatch();
  void EndStructuralChange(void (QAbstractItemModel::*end)());
  void EndResetAround();
  // The row among the shown children, or -1 when the node is not shown there.
  int ShownRow(const TTreeNode* node) const;
  TTreeNode* ShownChild(const TTreeNode* parent, std::size_t row) const;
  std::size_t ShownChildCount(const TTreeNode* parent) const;
  void RebuildShown();
  // Ends the batch's reset, if any, and has the view catch up with the tree.
  void CatchUp();
  void ScheduleSync();

  TFileTree& FTree;
  TListViewer* FViewer;
  bool FSuspended = false;
  bool FResetting = false;        // a reset began during this suspension
  bool FResetAround = false;      // a single change is wrapped in a reset
  bool FVisibilityDirty = false;  // the shown tables are out of date
  bool FFlagsDirty = false;       // expanded flags changed unseen by the view
  bool FSelectionDirty = false;
  bool FSyncScheduled = false;
  const TTreeNode* FPendingScroll = nullptr;
  bool FPendingCentre = false;
  QTimer FRefresh;
  // Reorders keep every node; persistent indexes follow their nodes.
  QModelIndexList FMovedIndexes;
  // Only parents with hidden children are here, the hidden top node included.
  std::unordered_map<const TTreeNode*, std::vector<TTreeNode*>> FShownChildren;
  std::unordered_map<const TTreeNode*, int> FShownRows;
};
