/*
 * Draws the program icon, a blue sheet with a white hash sign and a green tick, on a 32-unit grid
 * scaled to the requested size. ProgramIcon gathers six sizes, all at ratio 1.
 */
#include "gui/program_icon.h"

#include <QPainter>
#include <QPainterPath>

QPixmap ProgramPicture(int size, qreal ratio) {
  QPixmap picture(QSize(size, size) * ratio);
  picture.setDevicePixelRatio(ratio);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  // For size 16 the scale is 0.5, so every coordinate below is in 32nds of the picture's side.
  painter.scale(size / 32.0, size / 32.0);

  // The sheet.
  painter.setPen(QPen(QColor(0x1B, 0x3F, 0x7A), 1.2));
  painter.setBrush(QColor(0x2F, 0x6B, 0xC4));
  painter.drawRoundedRect(QRectF(3.5, 2.5, 25, 27), 3, 3);

  // The hash sign.
  painter.setPen(QPen(Qt::white, 2.6, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(12, 7), QPointF(10, 23));
  painter.drawLine(QPointF(19, 7), QPointF(17, 23));
  painter.drawLine(QPointF(7.5, 12), QPointF(23, 12));
  painter.drawLine(QPointF(7, 18), QPointF(22.5, 18));

  // The tick of a good check.
  QPainterPath tick;
  tick.moveTo(17, 24);
  tick.lineTo(21.5, 28.5);
  tick.lineTo(30, 17.5);
  painter.setPen(QPen(QColor(0x0E, 0x5A, 0x1E), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  painter.drawPath(tick);
  painter.setPen(QPen(QColor(0x3C, 0xC8, 0x4E), 2.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The wide dark stroke drawn first shows as a border around this narrower light one.
  painter.drawPath(tick);
  return picture;
}

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128}) icon.addPixmap(ProgramPicture(size, 1));
  return icon;
}
