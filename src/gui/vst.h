#pragma once
// The list on screen: the tree view `vst` over the run control's node tree.
// It shows the tree through its own model, paints each row's tints, progress
// bar, frame and check glyph, follows the tree's expanded, visible and selected
// flags, hands the user's expand, collapse and selection back to the tree, and
// opens the context menu.

#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>
#include <cstdint>
#include <vector>

#include "gui/list_model.h"

class TMainWindow;
class TMessageBox;
class TTreeNode;
class TListMenu;

class TVst final : public QTreeView, private TListViewer {
  Q_OBJECT

 public:
  static constexpr int PathColumnWidth = 520;
  static constexpr int CheckColumnWidth = 100;
  static constexpr int RowHeight = 18;
  static constexpr int TreeIndent = 18;
  // A run asks for its rows and scrolling after every chunk it reads; they are
  // drawn at most 25 times a second, so painting never sets the pace of a run.
  static constexpr int FrameMilliseconds = 40;

  // `boxes` shows the context menu's notices centred over the main window.
  // Attaches itself to the state's tree at once.
  TVst(TMainWindow& state, TMessageBox& boxes, QWidget* parent);
  ~TVst() override;

  // Redraws the node's row at once rather than at the next regular paint.
  void RepaintNode(const TTreeNode* node);
  // The list's background, a Windows colour value 0x00BBGGRR.
  void SetTreeColor(std::uint32_t colour);
  // A tree is drawn with tree lines and an indent; a flat list with neither.
  void SetTreeLook(bool showTreeLines, int indent);

  // The keyboard's ways to the context menu: opened on the selected row, and
  // its Delete for the selected row where an opening would offer it.
  void OpenMenuForSelection();
  void DeleteSelection();

  // Mouse events, with the pointer in the list's (viewport) coordinates.
  void vstMouseDown(Qt::MouseButton button, const QPoint& where);
  void vstMouseUp(Qt::MouseButton button, const QPoint& where);

  TListModel& Model() const { return *FModel; }
  TListMenu& PopupMenu1() const { return *FMenu; }
  const TTreeNode* NodeAt(const QPoint& where) const;
  QModelIndex IndexOf(const TTreeNode* node) const { return FModel->IndexOf(node); }

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void SyncWithTree() override;
  void ShowExpanded(const TTreeNode* node) override;
  void ShowSelected(const TTreeNode* node) override;
  void ScrollToNode(const TTreeNode* node, bool centre) override;
  void RepaintRow(const TTreeNode* node) override;
  void Freeze(bool frozen) override;

  void FlushSoon();
  void Flush();
  // Before any node can go, the rows waiting for the next frame are forgotten.
  void ForgetPending();
  // Every folder above the node is open in the tree.
  bool ShownByTree(const TTreeNode* node) const;
  void SelectionMoved();
  void ExpandedByUser(const QModelIndex& index, bool expanded);
  // Paints `paint(column, cell)` for each shown column, column 0 first, in
  // the row's own coordinates and within the row.
  template <typename Paint>
  void PaintCells(QPainter* painter, const QRect& row, Paint paint) const;

  TMainWindow& FState;
  TListModel* FModel;
  TListMenu* FMenu;
  bool FTreeLines = true;
  int FPathGrowth = 0;          // what grown windows have added to the path column
  bool FKeyboardFocus = false;  // the focus came by Tab: the list shows its focus mark
  bool FSyncing = false;        // the view is taking over the tree's flags; no echo back
  QTimer FFrame;
  QElapsedTimer FSinceFlush;
  std::vector<const TTreeNode*> FDirtyRows;
  const TTreeNode* FScrollTarget = nullptr;
  bool FScrollCentre = false;
};
