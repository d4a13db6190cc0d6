#pragma once
// The program draws its small pictures itself, in logical pixels, at the
// screen's pixel ratio, so they stay crisp on a scaled screen.

#include <QPixmap>
#include <QSize>
#include <functional>

class QPainter;

// A transparent picture of `size` logical pixels drawn by `draw` in logical
// coordinates.
QPixmap DrawPicture(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw);
