#include "gui/vst.h"

TVst::TVst(TMainWindow& state, TMessageBox& boxes, QWidget* parent)
    : QTreeView(parent), FState(state), FBoxes(boxes) {
  setObjectName(QStringLiteral("vst"));
}

TVst::~TVst() = default;

void TVst::RepaintNode(const TTreeNode*) { viewport()->repaint(); }

void TVst::SetTreeColor(std::uint32_t colour) {
  QPalette look = palette();
  look.setColor(QPalette::Base, QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF));
  setPalette(look);
}

void TVst::SetTreeLook(bool, int indent) { setIndentation(indent); }
