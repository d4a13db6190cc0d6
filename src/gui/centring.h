#pragma once
// Where a window that belongs to the main window appears: centred over the main
// window's current outer bounds, wherever those stand, never clamped to the
// screen. Message boxes, the precheck window and the About window all use it.

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The outer top-left corner of a window of outer size `own` centred over
// `owner`. The halves truncate toward zero, so a window wider than its owner
// overhangs it by the same whole number of pixels on the left as C++ division
// gives for a negative difference.
QPoint CentredOrigin(const QRect& owner, const QSize& own);

// The outer size `window` will have once shown: its own size plus the frame the
// window manager gives `framed`, which is already on screen. A window not shown
// yet has no frame of its own to measure.
QSize OuterSize(const QWidget& window, const QWidget& framed);

// Moves the not yet shown `window` so that it appears centred over `owner`.
void PlaceCentred(QWidget& window, const QWidget& owner);
