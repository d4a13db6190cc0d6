/*
 * A horizontal header with an 8-point font, centred titles, movable and hand-resizable columns and
 * a fixed Height that sizeHint also reports, so layouts never change it.
 */
#include "gui/vst_header.h"

TVstHeader::TVstHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);  // the nearest sans font where that one is missing
  font.setPointSize(8);
  setFont(font);
  setDefaultAlignment(Qt::AlignCenter);
  setSectionsMovable(true);
  setSectionResizeMode(QHeaderView::Interactive);
  setStretchLastSection(false);
  setFixedHeight(Height);
}

QSize TVstHeader::sizeHint() const { return {QHeaderView::sizeHint().width(), Height}; }
