/*
 * Presents the file tree to Qt views as an item model; each index carries its TTreeNode pointer.
 * Where a parent has hidden children, FShownChildren and FShownRows hold its visible children and
 * their rows; any other parent's rows are read straight from the tree. The tree reports each
 * change through the observer calls. While painting is suspended these changes are folded into one
 * open model reset and a set of dirty flags, which the timer and PaintingResumed settle through
 * CatchUp. Otherwise they become row signals, or a reset around rebuilding the shown tables. After
 * each reset the viewer, if there is one, is told to follow the tree.
 */
#include "gui/list_model.h"

#include <QFile>
#include <QIcon>

#include "filelist/escaped_name.h"
#include "filelist/tree.h"
#include "gui/list_pictures.h"
#include "gui/node_text.h"
#include "gui/result_hint.h"

namespace {

// A name is shown as the file system decodes it, unless it holds a
// bidirectional control, which would reorder it on screen ("exe.txt" shown as
// "txt.exe"): such a name shows its escapes, as its tooltip does.
QString CellName(const std::string& name) {
  // Escaped in the terminal form, so the reordering characters appear as text instead of acting on
  // the line.
  if (HoldsBidiControl(name)) return QString::fromStdString(EscapedName(name, neTerminal));
  return QFile::decodeName(QByteArray::fromStdString(name));
}

}  // namespace

TListModel::TListModel(TFileTree& tree, TListViewer* viewer, QObject* parent)
    : QAbstractItemModel(parent), FTree(tree), FViewer(viewer) {
  // The timer runs only between PaintingSuspended and PaintingResumed, so a long batch still
  // reaches the view at every interval.
  FRefresh.setInterval(RefreshMilliseconds);
  connect(&FRefresh, &QTimer::timeout, this, [this] {
    if (FResetting || FVisibilityDirty || FFlagsDirty || FSelectionDirty) CatchUp();
  });
  // The destructor removes the observer again, so the tree does not report to a destroyed model.
  FTree.SetObserver(this);
  // Takes over a suspension already in force, so the first change joins a batch.
  FSuspended = FTree.IsPaintingSuspended();
  RebuildShown();
}

TListModel::~TListModel() { FTree.SetObserver(nullptr); }

TTreeNode* TListModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

int TListModel::ShownRow(const TTreeNode* node) const {
  // A parent with no table has no hidden child, so the tree's own row is the shown row; a node
  // missing from its parent's table is hidden and gets -1.
  if (!FShownChildren.contains(node->Parent())) return static_cast<int>(FTree.RowOf(node));
  auto found = FShownRows.find(node);
  return found == FShownRows.end() ? -1 : found->second;
}

TTreeNode* TListModel::ShownChild(const TTreeNode* parent, std::size_t row) const {
  auto shown = FShownChildren.find(parent);
  if (shown == FShownChildren.end()) return FTree.ChildAt(parent, row);
  // Out-of-range rows give null, which index() turns into an invalid index.
  return row < shown->second.size() ? shown->second[row] : nullptr;
}

std::size_t TListModel::ShownChildCount(const TTreeNode* parent) const {
  auto shown = FShownChildren.find(parent);
  return shown == FShownChildren.end() ? parent->ChildCount() : shown->second.size();
}

void TListModel::RebuildShown() {
  FShownChildren.clear();
  FShownRows.clear();
  // Builds a table only for a parent with at least one hidden child. For children A, B (hidden), C
  // the table is [A, C], with A at row 0 and C at row 1.
  auto tabulate = [this](const TTreeNode* parent) {
    bool anyHidden = false;
    for (const TTreeNode* child = FTree.GetFirstChild(parent); child && !anyHidden;
         child = FTree.GetNextSibling(child)) {
      anyHidden = !child->IsVisible();
    }
    if (!anyHidden) return;
    std::vector<TTreeNode*>& shown = FShownChildren[parent];
    for (TTreeNode* child = FTree.GetFirstChild(parent); child; child = FTree.GetNextSibling(child)) {
      if (!child->IsVisible()) continue;
      FShownRows[child] = static_cast<int>(shown.size());
      shown.push_back(child);
    }
  };
  // The root's children are tabulated first, since the walk below starts at the first child and
  // never visits the root itself.
  tabulate(FTree.RootNode());
  for (const TTreeNode* node = FTree.GetFirst(); node;) {
    if (!node->IsVisible()) {  // nothing below a hidden node is shown
      const TTreeNode* next = FTree.GetNextSibling(node);
      // Finds the next sibling of the nearest ancestor that has one, stopping below the root; null
      // ends the walk.
      for (const TTreeNode* up = node->Parent(); !next && up && up != FTree.RootNode(); up = up->Parent()) {
        next = FTree.GetNextSibling(up);
      }
      node = next;
      continue;
    }
    if (node->ChildCount()) tabulate(node);
    node = FTree.GetNext(node);
  }
  FVisibilityDirty = false;
}

QModelIndex TListModel::IndexOf(const TTreeNode* node, int column) const {
  if (!node || node == FTree.RootNode()) return {};
  int row = ShownRow(node);
  if (row < 0) return {};
  // A node is reachable only if every ancestor up to the root is shown. With no tables at all, no
  // node is hidden, so the climb is skipped.
  if (!FShownChildren.empty()) {
    for (const TTreeNode* up = node->Parent(); up != FTree.RootNode(); up = up->Parent()) {
      if (ShownRow(up) < 0) return {};
    }
  }
  return createIndex(row, column, const_cast<TTreeNode*>(node));
}

QModelIndex TListModel::index(int row, int column, const QModelIndex& parent) const {
  // Only column 0 has children.
  if (row < 0 || column < 0 || column >= ColumnCount || parent.column() > 0) return {};
  const TTreeNode* above = parent.isValid() ? NodeOf(parent) : FTree.RootNode();
  TTreeNode* node = ShownChild(above, static_cast<std::size_t>(row));
  return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex TListModel::parent(const QModelIndex& child) const {
  const TTreeNode* node = NodeOf(child);
  // Top-level rows report an invalid parent, as Qt expects.
  if (!node || node->Parent() == FTree.RootNode()) return {};
  const TTreeNode* above = node->Parent();
  return createIndex(ShownRow(above), 0, const_cast<TTreeNode*>(above));
}

int TListModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const TTreeNode* node = parent.isValid() ? NodeOf(parent) : FTree.RootNode();
  return static_cast<int>(ShownChildCount(node));
}

int TListModel::columnCount(const QModelIndex&) const { return ColumnCount; }

// Counts shown rows, so a folder whose children are all hidden gets no expander.
bool TListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TListModel::data(const QModelIndex& index, int role) const {
  const TTreeNode* node = NodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() != 0) return {};
      // Only column 0 has text; the other column shows just a picture.
      return CellName(vstGetText(node->Data, index.column()));
    case Qt::DecorationRole: {
      int image = vstGetImageIndex(node->Data, node->IsExpanded(), index.column());
      return image == niNone ? QVariant() : QVariant(NodeImage(image));
    }
    case Qt::ToolTipRole: {
      QString hint = ResultHint(FTree, node);
      return hint.isEmpty() ? QVariant() : QVariant(hint);
    }
    default:
      return {};
  }
}

QVariant TListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal) return {};
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter);
  if (role != Qt::DisplayRole) return {};
  return section == 0 ? QStringLiteral("Path & File") : QStringLiteral("Check");
}

Qt::ItemFlags TListModel::flags(const QModelIndex& index) const {
  const TTreeNode* node = NodeOf(index);
  if (!node) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (node->Data.IsFile == 1) flags |= Qt::ItemNeverHasChildren;
  return flags;
}

// True when this structural change must not be signalled row by row. While suspended, the first
// change opens a single reset and freezes the viewer, and every later change joins it until
// CatchUp ends it. When not suspended but tables exist, a reset is opened around this one change
// and is ended by EndResetAround.
bool TListModel::JoinBatch() {
  if (FSuspended) {
    if (!FResetting) {
      if (FViewer) FViewer->Freeze(true);
      beginResetModel();
      FResetting = true;
    }
    return true;
  }
  // The shown tables would have to follow every row; rebuilding them is simpler.
  if (!FShownChildren.empty()) {
    beginResetModel();
    FResetAround = true;
    return true;
  }
  return false;
}

void TListModel::EndStructuralChange(void (QAbstractItemModel::*end)()) {
  // Inside a batch the reset stays open until CatchUp.
  if (FResetting) return;
  if (FResetAround) {
    EndResetAround();
  } else {
    (this->*end)();
  }
}

void TListModel::EndResetAround() {
  FResetAround = false;
  RebuildShown();
  endResetModel();
  // A reset drops the view's expanded and selected rows, so the viewer takes them again from the
  // tree.
  if (FViewer) FViewer->SyncWithTree();
}

void TListModel::BeginInsertNode(const TTreeNode* parent, std::size_t row) {
  if (JoinBatch()) return;
  int at = static_cast<int>(row);
  beginInsertRows(IndexOf(parent), at, at);
}

void TListModel::EndInsertNode() { EndStructuralChange(&TListModel::endInsertRows); }

void TListModel::BeginRemoveNode(const TTreeNode* parent, std::size_t row) {
  // A pending scroll could name the node being removed, so it is dropped.
  FPendingScroll = nullptr;
  if (JoinBatch()) return;
  int at = static_cast<int>(row);
  beginRemoveRows(IndexOf(parent), at, at);
}

void TListModel::EndRemoveNode() { EndStructuralChange(&TListModel::endRemoveRows); }

void TListModel::BeginReset() {
  FPendingScroll = nullptr;
  if (JoinBatch()) return;
  beginResetModel();
}

void TListModel::EndReset() { EndStructuralChange(&TListModel::endResetModel); }

void TListModel::BeginReorder() {
  if (JoinBatch()) return;
  emit layoutAboutToBeChanged();
  // Kept so that EndReorder can move each persistent index to its node's new row.
  FMovedIndexes = persistentIndexList();
}

void TListModel::EndReorder() {
  if (FResetting) return;
  if (FResetAround) {
    EndResetAround();
    return;
  }
  QModelIndexList moved;
  moved.reserve(FMovedIndexes.size());
  // The node pointer in each old index gives its new row; a node that is no longer reachable maps
  // to an invalid index.
  for (const QModelIndex& index : std::as_const(FMovedIndexes)) moved.append(IndexOf(NodeOf(index), index.column()));
  changePersistentIndexList(FMovedIndexes, moved);
  FMovedIndexes.clear();
  emit layoutChanged();
}

void TListModel::PaintingSuspended() {
  FSuspended = true;
  FRefresh.start();
}

void TListModel::PaintingResumed() {
  FSuspended = false;
  FRefresh.stop();
  CatchUp();
  if (FViewer) FViewer->RepaintRow(nullptr);
}

void TListModel::CatchUp() {
  // Taken before the flags are cleared below, so a reset still leads to a full resync.
  bool reset = FResetting || FVisibilityDirty;
  if (FResetting) {
    FResetting = false;
    RebuildShown();
    endResetModel();
    // Pairs with Freeze(true) in JoinBatch.
    if (FViewer) FViewer->Freeze(false);
  } else if (FVisibilityDirty) {
    // A visibility change outside a batch changes the shown tables, so the whole model is reset
    // around rebuilding them.
    beginResetModel();
    RebuildShown();
    endResetModel();
  }
  if (!FViewer) return;
  if (reset || FFlagsDirty) {
    FViewer->SyncWithTree();
  } else if (FSelectionDirty) {
    FViewer->ShowSelected(FTree.GetFirstSelected());
  }
  FFlagsDirty = FSelectionDirty = false;
  // Scrolls only after any reset, so the node's row exists in the view.
  if (FPendingScroll) FViewer->ScrollToNode(FPendingScroll, FPendingCentre);
  FPendingScroll = nullptr;
}

void TListModel::ScheduleSync() {
  // Many VisibleChanged calls in one turn of the event loop lead to a single queued CatchUp.
  if (FSyncScheduled) return;
  FSyncScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FSyncScheduled = false;
        // If painting was suspended in the meantime, the timer catches up instead.
        if (!FSuspended && FVisibilityDirty) CatchUp();
      },
      Qt::QueuedConnection);
}

void TListModel::RepaintRequested(const TTreeNode* node) {
  if (!FSuspended && FViewer) FViewer->RepaintRow(node);
}

// A filter changes the flags of every node; the model takes them over in one go.
void TListModel::VisibleChanged(const TTreeNode*) {
  FVisibilityDirty = true;
  if (!FSuspended) ScheduleSync();
}

void TListModel::ExpandedChanged(const TTreeNode* node) {
  if (FSuspended) {
    // Recorded and settled by SyncWithTree in CatchUp.
    FFlagsDirty = true;
  } else if (FViewer) {
    FViewer->ShowExpanded(node);
  }
}

void TListModel::SelectionChanged(const TTreeNode* node) {
  if (FSuspended) {
    FSelectionDirty = true;
  } else if (FViewer) {
    FViewer->ShowSelected(node);
  }
}

void TListModel::ScrollIntoView(const TTreeNode* node, bool centre) {
  if (FSuspended) {
    FPendingScroll = node;
    FPendingCentre = centre;
  } else if (FViewer) {
    FViewer->ScrollToNode(node, centre);
  }
}
