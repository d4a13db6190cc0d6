#include "gui/vst.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <algorithm>

#include "app/main_window.h"
#include "gui/branch_lines.h"
#include "gui/cell_paint.h"
#include "gui/contrast.h"
#include "gui/list_menu.h"
#include "gui/list_pictures.h"
#include "gui/vst_header.h"

namespace {

// Cells without the focus rectangle, in rows of the list's own height.
class TCellDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {QStyledItemDelegate::sizeHint(option, index).width(), TVst::RowHeight};
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    option->state &= ~QStyle::State_HasFocus;
  }
};

// Where the run is at, and how far it has read, must be seen on the selected
// row too, in their own colours: that row shows its selection as a frame in
// the selection's colour around them, and its text in the list's colour.
constexpr int SelectionFrameWidth = 2;

bool RunShowsOn(const TFileNode& record, const TRowLook& look) {
  return look.IsCurrent || ProgressBarWidth(look.Progress, record.Size) > 0;
}

void FrameSelection(QPainter& canvas, const QRect& frame, const QColor& colour) {
  constexpr int w = SelectionFrameWidth;
  canvas.fillRect(QRect(frame.left(), frame.top(), frame.width(), w), colour);
  canvas.fillRect(QRect(frame.left(), frame.bottom() - w + 1, frame.width(), w), colour);
  canvas.fillRect(QRect(frame.left(), frame.top(), w, frame.height()), colour);
  canvas.fillRect(QRect(frame.right() - w + 1, frame.top(), w, frame.height()), colour);
}

// The row's text reads on its fixed colour: under a dark palette the
// desktop's light text colour would vanish on the list's pale rows.
void ReadableText(QPalette& palette, const QColor& under) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Text, ReadableOn(under, palette.color(group, QPalette::Text)));
  }
}

// The view then paints no selection over the row, and its text as on any row.
void WithoutSelectionFill(QPalette& palette) {
  for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    palette.setColor(group, QPalette::Highlight, Qt::transparent);
    palette.setColor(group, QPalette::HighlightedText, palette.color(group, QPalette::Text));
  }
}

}  // namespace

TVst::TVst(TMainWindow& state, TMessageBox& boxes, QWidget* parent) : QTreeView(parent), FState(state) {
  setObjectName(QStringLiteral("vst"));
  setHeader(new TVstHeader(this));
  setItemDelegate(new TCellDelegate(this));
  FModel = new TListModel(state.vst(), this, this);
  setModel(FModel);
  FMenu = new TListMenu(state, boxes, this);

  setUniformRowHeights(true);
  setIconSize(QSize(16, 16));
  setIndentation(TreeIndent);
  setRootIsDecorated(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setAllColumnsShowFocus(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setExpandsOnDoubleClick(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // The menu opens from the button's release, decided by the program.
  setContextMenuPolicy(Qt::PreventContextMenu);
  viewport()->setContextMenuPolicy(Qt::PreventContextMenu);

  // The Check column gives up what the scroll bar takes beyond 15 pixels.
  int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  header()->resizeSection(0, PathColumnWidth);
  header()->resizeSection(1, CheckColumnWidth - (scrollBar - 15));

  FFrame.setSingleShot(true);
  connect(&FFrame, &QTimer::timeout, this, &TVst::Flush);
  connect(FModel, &QAbstractItemModel::rowsAboutToBeRemoved, this, &TVst::ForgetPending);
  connect(FModel, &QAbstractItemModel::modelAboutToBeReset, this, &TVst::ForgetPending);
  connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &TVst::SelectionMoved);
  connect(this, &QTreeView::expanded, this, [this](const QModelIndex& index) { ExpandedByUser(index, true); });
  connect(this, &QTreeView::collapsed, this, [this](const QModelIndex& index) { ExpandedByUser(index, false); });
  SyncWithTree();
}

TVst::~TVst() { delete FModel; }

void TVst::RepaintNode(const TTreeNode* node) { RepaintRow(node); }

void TVst::SetTreeColor(std::uint32_t colour) {
  QPalette look = palette();
  look.setColor(QPalette::Base, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  setPalette(look);
}

void TVst::SetTreeLook(bool showTreeLines, int indent) {
  FTreeLines = showTreeLines;
  setIndentation(indent);
  viewport()->update();
}

const TTreeNode* TVst::NodeAt(const QPoint& where) const { return FModel->NodeOf(indexAt(where)); }

void TVst::vstMouseDown(Qt::MouseButton, const QPoint& where) {
  TTreeNode* node = FModel->NodeOf(indexAt(where));
  if (node && node != FState.vst().GetFirstSelected()) FState.vst().Select(node);
  // The selection is painted before the button comes up.
  QCoreApplication::processEvents();
}

void TVst::vstMouseUp(Qt::MouseButton button, const QPoint& where) {
  if (button != Qt::RightButton) return;
  const TTreeNode* node = NodeAt(where);
  if (node) FMenu->OpenFor(*node, viewport()->mapToGlobal(where));
}

void TVst::OpenMenuForSelection() {
  const TTreeNode* node = FState.vst().GetFirstSelected();
  QRect row = node ? visualRect(FModel->IndexOf(node)) : QRect();
  if (!row.isValid()) return;
  // Where a right click on the row's text would have opened it.
  FMenu->OpenFor(*node, viewport()->mapToGlobal(QPoint(row.left() + TreeIndent, row.bottom())));
}

void TVst::DeleteSelection() {
  if (const TTreeNode* node = FState.vst().GetFirstSelected()) FMenu->DeleteFor(*node);
}

void TVst::focusInEvent(QFocusEvent* event) {
  Qt::FocusReason reason = event->reason();
  FKeyboardFocus = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  QTreeView::focusInEvent(event);
  viewport()->update();
}

void TVst::focusOutEvent(QFocusEvent* event) {
  FKeyboardFocus = false;
  QTreeView::focusOutEvent(event);
  viewport()->update();
}

// The rows keep the look they always had; a list reached by Tab is framed.
void TVst::resizeEvent(QResizeEvent* event) {
  QTreeView::resizeEvent(event);
  // The path column takes what the window grows by (and gives it back), so long
  // names show whole in a grown window; the Check column keeps its width.
  int grown = event->size().width() - event->oldSize().width();
  if (event->oldSize().width() <= 0 || grown == 0) return;
  int before = header()->sectionSize(0);
  header()->resizeSection(0, std::max(header()->minimumSectionSize(), before + grown));
  FPathGrowth += header()->sectionSize(0) - before;
}

void TVst::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (!FKeyboardFocus || !hasFocus()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = viewport()->rect().adjusted(1, 1, -1, -1);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

void TVst::mousePressEvent(QMouseEvent* event) {
  if (FKeyboardFocus) {
    FKeyboardFocus = false;
    viewport()->update();
  }
  vstMouseDown(event->button(), event->position().toPoint());
  QTreeView::mousePressEvent(event);
}

void TVst::mouseReleaseEvent(QMouseEvent* event) {
  QTreeView::mouseReleaseEvent(event);
  vstMouseUp(event->button(), event->position().toPoint());
}

template <typename Paint>
void TVst::PaintCells(QPainter* painter, const QRect& row, Paint paint) const {
  painter->save();
  painter->setClipRect(row, Qt::IntersectClip);
  // x 0 is the row's left edge, which moves with the columns when they scroll.
  int left = -header()->offset();
  painter->translate(left, row.top());
  for (int column = 0; column < TListModel::ColumnCount; ++column) {
    if (header()->isSectionHidden(column)) continue;
    QRect cell(header()->sectionViewportPosition(column) - left, 0, header()->sectionSize(column), row.height());
    paint(column, cell);
  }
  painter->restore();
}

void TVst::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const TTreeNode* node = FModel->NodeOf(index);
  if (!node) return;
  const TListPictures& pictures = ListPictures(devicePixelRatioF());
  TRowLook look;
  look.IsCurrent = node == FState.CurrentNode();
  look.IsFirstRoot = node == FState.vst().GetFirst();
  look.Kind = FState.inKind();
  look.FrameWidth = width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  look.ColumnLine += FPathGrowth;
  look.Progress = FState.vst().ProgressOf(node);
  PaintCells(painter, option.rect, [&](int column, const QRect& cell) {
    vstBeforeCellPaint(*painter, node->Data, look, column, cell, pictures);
  });
  QStyleOptionViewItem row = option;
  ReadableText(row.palette, RowTint(node->Data, look).value_or(option.palette.color(QPalette::Base)));
  if (RunShowsOn(node->Data, look) && selectionModel()->isSelected(index)) {
    QRect frame(-header()->offset(), option.rect.top(), look.FrameWidth, option.rect.height());
    FrameSelection(*painter, frame, option.palette.color(QPalette::Highlight));
    WithoutSelectionFill(row.palette);
  }
  QTreeView::drawRow(painter, row, index);
  PaintCells(painter, option.rect,
             [&](int column, const QRect& cell) { vstAfterCellPaint(*painter, node->Data, column, cell, pictures); });
}

void TVst::drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const {
  if (const TTreeNode* node = FModel->NodeOf(index)) {
    DrawBranches(*painter, rect, indentation(), FTreeLines, FState.vst(), node);
  }
}

void TVst::SyncWithTree() {
  FSyncing = true;
  // Forgets every expanded mark; the tree's flags are the truth.
  QTreeView::reset();
  scheduleDelayedItemsLayout();
  TFileTree& tree = FState.vst();
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->IsExpanded() && node->ChildCount()) expand(FModel->IndexOf(node));
  }
  FSyncing = false;
  ShowSelected(tree.GetFirstSelected());
}

void TVst::ShowExpanded(const TTreeNode* node) {
  FSyncing = true;
  setExpanded(FModel->IndexOf(node), node->IsExpanded());
  FSyncing = false;
  RepaintRow(node);  // the folder's picture opens or closes
}

void TVst::ShowSelected(const TTreeNode* node) {
  FSyncing = true;
  // Scrolling to a new current row would open its closed folders behind the
  // tree's back; the tree says itself when a node is to be scrolled to.
  bool scrolls = hasAutoScroll();
  setAutoScroll(false);
  if (node) {
    selectionModel()->setCurrentIndex(FModel->IndexOf(node),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    selectionModel()->clear();
  }
  setAutoScroll(scrolls);
  FSyncing = false;
}

// While the model is between the halves of a reset, nodes may still go; the
// reset repaints everything anyway.
void TVst::ScrollToNode(const TTreeNode* node, bool centre) {
  if (!viewport()->updatesEnabled()) return;
  FScrollTarget = node;
  FScrollCentre = centre;
  FlushSoon();
}

void TVst::RepaintRow(const TTreeNode* node) {
  if (!node) {
    viewport()->update();
    return;
  }
  if (!viewport()->updatesEnabled()) return;
  if (FDirtyRows.empty() || FDirtyRows.back() != node) FDirtyRows.push_back(node);
  FlushSoon();
}

void TVst::FlushSoon() {
  if (!FSinceFlush.isValid() || FSinceFlush.elapsed() >= FrameMilliseconds) {
    Flush();
  } else if (!FFrame.isActive()) {
    FFrame.start(FrameMilliseconds - static_cast<int>(FSinceFlush.elapsed()));
  }
}

void TVst::Flush() {
  FFrame.stop();
  FSinceFlush.restart();
  // A folder closed since the scroll was asked for stays closed: the view would
  // open it behind the tree's back.
  if (FScrollTarget && ShownByTree(FScrollTarget)) {
    scrollTo(FModel->IndexOf(FScrollTarget),
             FScrollCentre ? QAbstractItemView::PositionAtCenter : QAbstractItemView::EnsureVisible);
  }
  for (const TTreeNode* node : FDirtyRows) {
    QRect cell = visualRect(FModel->IndexOf(node));
    if (cell.isValid()) viewport()->update(QRect(0, cell.top(), viewport()->width(), cell.height()));
  }
  ForgetPending();
}

bool TVst::ShownByTree(const TTreeNode* node) const {
  for (const TTreeNode* up = node->Parent(); up && up != FState.vst().RootNode(); up = up->Parent()) {
    if (!up->IsExpanded()) return false;
  }
  return true;
}

void TVst::ForgetPending() {
  FScrollTarget = nullptr;
  FDirtyRows.clear();
}

void TVst::Freeze(bool frozen) { viewport()->setUpdatesEnabled(!frozen); }

void TVst::SelectionMoved() {
  if (FSyncing) return;
  QModelIndexList rows = selectionModel()->selectedRows();
  FState.vst().Select(rows.isEmpty() ? nullptr : FModel->NodeOf(rows.first()));
}

void TVst::ExpandedByUser(const QModelIndex& index, bool expanded) {
  if (FSyncing) return;
  if (TTreeNode* node = FModel->NodeOf(index)) FState.vst().SetExpanded(node, expanded);
}
