/*
 * Draws the result filter buttons' pictures. FilterColor picks the fill from the result code and
 * whether the button is active, and DrawLook paints one look of that fill at a given left offset.
 * FilterPicture paints all four looks side by side into one strip, and FilterLookPicture paints
 * just one. Both hand the painting to DrawPicture at the requested ratio, or at the application's
 * when none is given.
 */
#include "gui/filter_pictures.h"

#include <QGuiApplication>
#include <QPainter>

#include "filelist/result_filter.h"
#include "gui/picture_canvas.h"

namespace {

// A filled rectangle with a light border; a pressed button's sinks one pixel.
void DrawLook(QPainter& painter, int left, QColor fill, TFilterLook look) {
  switch (look) {
    case flDisabled:
      // The disabled look mixes one part fill with two parts of grey 228 per channel, e.g. red 255
      // becomes (255 + 456) / 3 = 237.
      fill = QColor((fill.red() + 2 * 228) / 3, (fill.green() + 2 * 228) / 3, (fill.blue() + 2 * 228) / 3);
      break;
    case flHeldDown:
      fill = fill.darker(125);
      break;
    default:
      break;
  }
  // Down and held-down looks shift the box one pixel right and down.
  int sink = look == flDown || look == flHeldDown ? 1 : 0;
  QRect box(left + 3 + sink, 2 + sink, 10, 8);
  // The light rectangle is painted first, and the fill inset by one pixel leaves it showing as a
  // one-pixel border.
  painter.fillRect(box, QColor(232, 232, 232));
  painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
}

// Zero, and any negative ratio, falls back to the application's device pixel ratio.
qreal RatioOrApplications(qreal ratio) { return ratio > 0 ? ratio : qApp->devicePixelRatio(); }

}  // namespace

QColor FilterColor(NodeCheck code, bool active) {
  if (!active) return QColor(192, 192, 192);  // "black2"
  switch (code) {
    case ncGood:
      return QColor(0, 128, 0);
    case ncBad:
      return QColor(255, 0, 0);
    case ncMiss:
      return QColor(255, 0, 255);
    case ncUnreadable:
      return QColor(128, 128, 128);
    case AllResults:
      return QColor(0, 0, 128);
    default:
      return QColor(192, 192, 192);
  }
}

QPixmap FilterPicture(NodeCheck code, bool active, qreal ratio) {
  QColor fill = FilterColor(code, active);
  return DrawPicture({4 * FilterLookWidth, FilterLookHeight}, RatioOrApplications(ratio), [fill](QPainter& painter) {
    // Each look starts at its index times the look width, so held down (3) starts at x = 48.
    for (int look = flUp; look <= flHeldDown; ++look) {
      DrawLook(painter, look * FilterLookWidth, fill, static_cast<TFilterLook>(look));
    }
  });
}

QPixmap FilterLookPicture(NodeCheck code, bool active, TFilterLook look, qreal ratio) {
  QColor fill = FilterColor(code, active);
  return DrawPicture({FilterLookWidth, FilterLookHeight}, RatioOrApplications(ratio),
                     [fill, look](QPainter& painter) { DrawLook(painter, 0, fill, look); });
}
