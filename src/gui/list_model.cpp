#include "gui/list_model.h"

#include <QFile>
#include <QIcon>

#include "filelist/tree.h"
#include "gui/list_pictures.h"
#include "gui/node_text.h"

TListModel::TListModel(TFileTree& tree, TListViewer* viewer, QObject* parent)
    : QAbstractItemModel(parent), FTree(tree), FViewer(viewer) {
  FRefresh.setInterval(RefreshMilliseconds);
  connect(&FRefresh, &QTimer::timeout, this, [this] {
    if (FResetting || FFlagsDirty || FSelectionDirty) CatchUp();
  });
  FTree.SetObserver(this);
  FSuspended = FTree.IsPaintingSuspended();
}

TListModel::~TListModel() { FTree.SetObserver(nullptr); }

TTreeNode* TListModel::NodeOf(const QModelIndex& index) const {
  return index.isValid() ? static_cast<TTreeNode*>(index.internalPointer()) : nullptr;
}

QModelIndex TListModel::IndexOf(const TTreeNode* node, int column) const {
  if (!node || node == FTree.RootNode()) return {};
  return createIndex(static_cast<int>(FTree.RowOf(node)), column, const_cast<TTreeNode*>(node));
}

QModelIndex TListModel::index(int row, int column, const QModelIndex& parent) const {
  if (row < 0 || column < 0 || column >= ColumnCount || parent.column() > 0) return {};
  const TTreeNode* above = parent.isValid() ? NodeOf(parent) : FTree.RootNode();
  TTreeNode* node = FTree.ChildAt(above, static_cast<std::size_t>(row));
  return node ? createIndex(row, column, node) : QModelIndex();
}

QModelIndex TListModel::parent(const QModelIndex& child) const {
  const TTreeNode* node = NodeOf(child);
  return node ? IndexOf(node->Parent()) : QModelIndex();
}

int TListModel::rowCount(const QModelIndex& parent) const {
  if (parent.column() > 0) return 0;
  const TTreeNode* node = parent.isValid() ? NodeOf(parent) : FTree.RootNode();
  return static_cast<int>(node->ChildCount());
}

int TListModel::columnCount(const QModelIndex&) const { return ColumnCount; }

bool TListModel::hasChildren(const QModelIndex& parent) const { return rowCount(parent) > 0; }

QVariant TListModel::data(const QModelIndex& index, int role) const {
  const TTreeNode* node = NodeOf(index);
  if (!node) return {};
  switch (role) {
    case Qt::DisplayRole:
      if (index.column() != 0) return {};
      return QFile::decodeName(QByteArray::fromStdString(vstGetText(node->Data, index.column())));
    case Qt::DecorationRole: {
      int image = vstGetImageIndex(node->Data, node->IsExpanded(), index.column());
      return image == niNone ? QVariant() : QVariant(NodeImage(image));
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

bool TListModel::JoinBatch() {
  if (!FSuspended) return false;
  if (!FResetting) {
    if (FViewer) FViewer->Freeze(true);
    beginResetModel();
    FResetting = true;
  }
  return true;
}

void TListModel::BeginInsertNode(const TTreeNode* parent, std::size_t row) {
  if (JoinBatch()) return;
  int at = static_cast<int>(row);
  beginInsertRows(IndexOf(parent), at, at);
}

void TListModel::EndInsertNode() {
  if (!FResetting) endInsertRows();
}

void TListModel::BeginRemoveNode(const TTreeNode* parent, std::size_t row) {
  FPendingScroll = nullptr;
  if (JoinBatch()) return;
  int at = static_cast<int>(row);
  beginRemoveRows(IndexOf(parent), at, at);
}

void TListModel::EndRemoveNode() {
  if (!FResetting) endRemoveRows();
}

void TListModel::BeginReset() {
  FPendingScroll = nullptr;
  if (JoinBatch()) return;
  beginResetModel();
}

void TListModel::EndReset() {
  if (!FResetting) endResetModel();
}

void TListModel::BeginReorder() {
  if (JoinBatch()) return;
  emit layoutAboutToBeChanged();
  FMovedIndexes = persistentIndexList();
}

void TListModel::EndReorder() {
  if (FResetting) return;
  QModelIndexList moved;
  moved.reserve(FMovedIndexes.size());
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
  bool reset = FResetting;
  if (FResetting) {
    FResetting = false;
    endResetModel();
    if (FViewer) FViewer->Freeze(false);
  }
  if (!FViewer) return;
  if (reset || FFlagsDirty) {
    FViewer->SyncWithTree();
  } else if (FSelectionDirty) {
    FViewer->ShowSelected(FTree.GetFirstSelected());
  }
  FFlagsDirty = FSelectionDirty = false;
  if (FPendingScroll) FViewer->ScrollToNode(FPendingScroll, FPendingCentre);
  FPendingScroll = nullptr;
}

void TListModel::ScheduleSync() {
  if (FSyncScheduled) return;
  FSyncScheduled = true;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FSyncScheduled = false;
        if (!FSuspended && FFlagsDirty) CatchUp();
      },
      Qt::QueuedConnection);
}

void TListModel::RepaintRequested(const TTreeNode* node) {
  if (!FSuspended && FViewer) FViewer->RepaintRow(node);
}

// A filter changes the flags of every node; the view takes them over in one go.
void TListModel::VisibleChanged(const TTreeNode*) {
  FFlagsDirty = true;
  if (!FSuspended) ScheduleSync();
}

void TListModel::ExpandedChanged(const TTreeNode* node) {
  if (FSuspended) {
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
