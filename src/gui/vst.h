#pragma once
// The list on screen: the tree view `vst` over the run control's node tree.

#include <QTreeView>
#include <cstdint>

class TMainWindow;
class TMessageBox;
class TTreeNode;

class TVst final : public QTreeView {
  Q_OBJECT

 public:
  // `boxes` shows the context menu's notices centred over the main window.
  TVst(TMainWindow& state, TMessageBox& boxes, QWidget* parent);
  ~TVst() override;

  // Redraws the node's row at once rather than at the next regular paint.
  void RepaintNode(const TTreeNode* node);
  // The list's background, a Windows colour value 0x00BBGGRR.
  void SetTreeColor(std::uint32_t colour);
  // A tree is drawn with tree lines and an indent; a flat list with neither.
  void SetTreeLook(bool showTreeLines, int indent);

 private:
  TMainWindow& FState;
  TMessageBox& FBoxes;
};
