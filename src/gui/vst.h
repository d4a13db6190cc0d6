#pragma once
// The list on screen: the tree view `vst` over the run control's node tree.

#include <QTreeView>
#include <cstdint>

class TMainWindow;
class TTreeNode;

class TVst final : public QTreeView {
  Q_OBJECT

 public:
  TVst(TMainWindow& state, QWidget* parent);
  ~TVst() override;

  // Redraws the node's row at once rather than at the next regular paint.
  void RepaintNode(const TTreeNode* node);
  // The list's background, a Windows colour value 0x00BBGGRR.
  void SetTreeColor(std::uint32_t colour);

 private:
  TMainWindow& FState;
};
