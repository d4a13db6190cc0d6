/*
 * Draws the list's pictures through DrawPicture at a given device pixel ratio. TListPictures draws
 * the progress gradient and every check glyph when it is built, and ListPictures keeps one set per
 * ratio, so each ratio is drawn only once. A glyph's bar takes its fill from GlyphColor and its
 * outline and arrow from GlyphLook. NodeImage keeps one icon per image index, holding both a 1x
 * and a 2x drawing.
 */
#include "gui/list_pictures.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <initializer_list>
#include <map>
#include <memory>

#include "filelist/result_filter.h"
#include "gui/node_text.h"
#include "gui/picture_canvas.h"

namespace {

QPixmap DrawProgress(qreal ratio) {
  // The gradient runs along x only, from 0 to the full width, so every column of the picture has a
  // single colour.
  return DrawPicture({ProgressPictureWidth, ProgressPictureHeight}, ratio, [](QPainter& painter) {
    QLinearGradient gradient(0, 0, ProgressPictureWidth, 0);
    gradient.setColorAt(0.0, QColor(0, 0, 255));
    gradient.setColorAt(0.25, QColor(255, 0, 0));
    gradient.setColorAt(0.5, QColor(0, 255, 0));
    gradient.setColorAt(0.75, QColor(128, 0, 128));
    gradient.setColorAt(1.0, QColor(255, 255, 0));
    painter.fillRect(QRect(0, 0, ProgressPictureWidth, ProgressPictureHeight), gradient);
  });
}

struct TGlyphLook {
  QColor Bar;
  QColor Outline;
  QColor Arrow;
};

// An outline is the bar's fill made darker(160). The pale waiting and unreadable bars get grey
// outlines and arrows instead, and the navy hashed bar gets a white arrow.
TGlyphLook GlyphLook(NodeCheck code) {
  const QColor dark(32, 32, 32);
  QColor bar = GlyphColor(code);
  switch (code) {
    case ncWait:
      return {bar, QColor(128, 128, 128), QColor(128, 128, 128)};
    case ncHashed:
      return {bar, bar.darker(160), Qt::white};
    case ncUnreadable:
      return {bar, QColor(128, 128, 128), QColor(96, 96, 96)};
    default:
      return {bar, bar.darker(160), dark};
  }
}

// A bar across the glyph with an arrow pointing right in its middle; the bar's
// fill stays flat left of the arrow so its colour can be read at a glance. A
// new entry's bar carries a plus instead: it was added, not checked.
QPixmap DrawGlyph(NodeCheck code, qreal ratio) {
  return DrawPicture({GlyphWidth, GlyphHeight}, ratio, [code](QPainter& painter) {
    // For these two codes the picture stays fully transparent.
    if (code == ncNone || code == AllResults) return;
    TGlyphLook look = GlyphLook(code);
    const QRect bar(2, 3, 46, 10);
    painter.fillRect(bar, look.Bar);
    painter.setPen(look.Outline);
    // A QRect outline drawn with a one-pixel pen reaches one pixel past the rect's right and
    // bottom edges, so shrinking it by one keeps the frame on the filled bar.
    painter.drawRect(bar.adjusted(0, 0, -1, -1));
    if (code == ncWait) {  // the waiting glyph's second outline, inside the first
      painter.setPen(QColor(192, 192, 192));
      painter.drawRect(bar.adjusted(1, 1, -2, -2));
    }
    if (code == ncNew) {
      // The plus's two strokes span x 20 to 30 and y 4 to 12, and both centre on (25, 8).
      // Returning before antialiasing is turned on keeps their edges on whole pixels.
      painter.fillRect(QRect(20, 7, 10, 2), look.Arrow);
      painter.fillRect(QRect(24, 4, 2, 8), look.Arrow);
      return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath arrow;
    arrow.addRect(QRectF(17, 7, 10, 2));
    arrow.moveTo(26, 4.5);
    arrow.lineTo(32, 8);
    arrow.lineTo(26, 11.5);
    arrow.closeSubpath();
    // The shaft (x 17 to 27) and the head (x 26 to the tip at 32) overlap by one unit, and the
    // path's default odd-even fill would leave that overlap empty, so simplified() merges them
    // into one outline.
    painter.fillPath(arrow.simplified(), look.Arrow);
  });
}

// The closed figure through `corners`, drawn on the half-pixel grid.
QPainterPath Outline(std::initializer_list<QPointF> corners) {
  QPainterPath path;
  path.moveTo(*corners.begin());
  for (auto corner = corners.begin() + 1; corner != corners.end(); ++corner) path.lineTo(*corner);
  path.closeSubpath();
  return path;
}

void DrawFolder(QPainter& painter, bool open) {
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor outline(150, 110, 20);
  painter.setPen(QPen(outline, 1));
  // The back with its tab.
  painter.setBrush(QColor(230, 180, 60));
  painter.drawPath(Outline({{1.5, 3.5}, {6.5, 3.5}, {7.5, 4.5}, {14.5, 4.5}, {14.5, 13.5}, {1.5, 13.5}}));
  painter.setBrush(QColor(255, 214, 100));
  if (open) {  // the front flap tilts down and away
    painter.drawPath(Outline({{3.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}, {1.5, 13.5}}));
  } else {
    painter.drawPath(Outline({{1.5, 6.5}, {14.5, 6.5}, {14.5, 13.5}, {1.5, 13.5}}));
  }
}

void DrawFile(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(110, 110, 110), 1));
  painter.setBrush(Qt::white);
  painter.drawPath(Outline({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}));
  QPainterPath corner;
  corner.moveTo(9.5, 1.5);
  corner.lineTo(9.5, 4.5);
  corner.lineTo(12.5, 4.5);
  painter.setBrush(Qt::NoBrush);
  painter.drawPath(corner);
  painter.setPen(QPen(QColor(160, 170, 190), 1));
  // The rules fall at y 6.5, 8.5, 10.5 and 12.5, giving four lines of text on the page.
  for (qreal y = 6.5; y < 14; y += 2) painter.drawLine(QPointF(5, y), QPointF(11, y));
}

QPixmap DrawNodeImage(int index, qreal ratio) {
  return DrawPicture({16, 16}, ratio, [index](QPainter& painter) {
    // Every index other than niFile draws a folder, which is open only for niFolderOpen.
    if (index == niFile) {
      DrawFile(painter);
    } else {
      DrawFolder(painter, index == niFolderOpen);
    }
  });
}

}  // namespace

QColor GlyphColor(NodeCheck code) {
  switch (code) {
    case ncWait:
      return Qt::white;
    case ncHashed:
      return QColor(0, 0, 128);  // navy
    case ncGood:
      return QColor(0, 128, 0);  // green
    case ncBad:
      return QColor(255, 0, 0);  // red
    case ncMiss:
      return QColor(255, 0, 255);  // fuchsia
    case ncUnreadable:
      return QColor(192, 192, 192);  // light grey
    case ncNew:
      return QColor(255, 140, 0);  // orange
    default:
      return Qt::transparent;
  }
}

TListPictures::TListPictures(qreal ratio) : FRatio(ratio), FProgress(DrawProgress(ratio)) {
  // Every slot of FGlyphs, from 0 through ncNew, is drawn here, so Glyph returns a drawn picture
  // for any code in range.
  for (NodeCheck code = 0; code < FGlyphs.size(); ++code) FGlyphs[code] = DrawGlyph(code, ratio);
}

const TListPictures& ListPictures(qreal ratio) {
  // Entries are never erased, so the returned reference stays valid. Ratios are matched exactly,
  // so each distinct value gets its own set.
  static std::map<qreal, std::unique_ptr<TListPictures>> made;
  std::unique_ptr<TListPictures>& pictures = made[ratio];
  if (!pictures) pictures = std::make_unique<TListPictures>(ratio);
  return *pictures;
}

QIcon NodeImage(int index) {
  static std::map<int, QIcon> made;
  QIcon& icon = made[index];
  if (icon.isNull()) {
    icon.addPixmap(DrawNodeImage(index, 1));
    icon.addPixmap(DrawNodeImage(index, 2));
  }
  return icon;
}
