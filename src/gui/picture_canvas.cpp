/*
 * Renders a caller's drawing into a transparent image scaled by the pixel ratio and returns it as
 * a pixmap.
 */
#include "gui/picture_canvas.h"

#include <QImage>
#include <QPainter>

QPixmap DrawPicture(QSize size, qreal ratio, const std::function<void(QPainter&)>& draw) {
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  {
    QPainter painter(&image);
    draw(painter);
  }
  return QPixmap::fromImage(image);
}
