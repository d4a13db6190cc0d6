/*
 * Keeps anchored controls at a fixed distance from the band's right edge, repositioning them
 * horizontally on each band resize.
 */
#include "gui/edge_anchors.h"

#include <QEvent>
#include <QWidget>

TEdgeAnchors::TEdgeAnchors(QWidget& band, int laidOutWidth)
    : QObject(&band), FBand(band), FLaidOutWidth(laidOutWidth) {
  band.installEventFilter(this);
}

// Must run while the control sits at its laid-out x. A control at x 500 in a 600-wide layout keeps
// 100 from the right.
void TEdgeAnchors::Anchor(QWidget& control) { FAnchored.push_back({&control, FLaidOutWidth - control.x()}); }

bool TEdgeAnchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == &FBand && event->type() == QEvent::Resize) {
    for (const TAnchored& anchored : FAnchored) anchored.Control->move(FBand.width() - anchored.FromRight, anchored.Control->y());
  }
  return QObject::eventFilter(watched, event);
}
