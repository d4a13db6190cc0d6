/*
 * Paints the main window's button pictures as strips of four looks. AlgorithmPicture and
 * CommandPicture each hand a per-look painter to FourLooks. FourLooks makes a transparent pixmap
 * four looks wide at the device ratio and calls the painter once per look, inside that look's
 * slot. Disabled looks go through Embossed, which draws the same shape twice: white and offset,
 * then grey. All algorithm names share one bold font, which NameFont picks from the room left
 * beside the badge.
 */
#include "gui/button_pictures.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <functional>

#include "gui/window_font.h"

namespace {

// FourLooks turns each index into a look, so this order is the left-to-right order of the strip.
enum TLook { lkUp, lkDisabled, lkDown, lkHeldDown };
constexpr int LookCount = 4;

using TLookPainter = std::function<void(QPainter& painter, TLook look, const QRectF& area)>;

QPixmap FourLooks(QSize look, qreal ratio, const TLookPainter& paint) {
  // The pixmap is sized in device pixels, and setting the ratio keeps painting in logical units.
  // At ratio 2 the algorithm strip is 320 by 17 logical and 640 by 34 device pixels.
  QPixmap strip(QSize(look.width() * LookCount, look.height()) * ratio);
  strip.setDevicePixelRatio(ratio);
  strip.fill(Qt::transparent);
  QPainter painter(&strip);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  for (int index = 0; index < LookCount; ++index) {
    // Saving and restoring keeps one look's pen, brush and font from leaking into the next.
    painter.save();
    paint(painter, TLook(index), QRectF(index * look.width(), 0, look.width(), look.height()));
    painter.restore();
  }
  return strip;
}

// Disabled looks are drawn the classic way: grey with a white relief below right.
void Embossed(QPainter& painter, const std::function<void(QPointF offset)>& draw) {
  painter.setPen(Qt::white);
  painter.setBrush(Qt::white);
  draw({1, 1});
  painter.setPen(QColor(0x80, 0x80, 0x80));
  painter.setBrush(QColor(0x80, 0x80, 0x80));
  draw({0, 0});
}

QString NameOf(TAlgorithm button) {
  std::string_view caption = AlgMenuCaption(button);
  return QString::fromLatin1(caption.data(), qsizetype(caption.size()));
}

// One size for all seven names, the largest at which the longest fits, so the
// buttons read alike whatever face the desktop gives.
QFont NameFont(qreal room) {
  QFont font = WindowFont();
  font.setBold(true);
  // Tries 11, 10, then 9 pixels. If even 9 is too wide, the loop ends with the font left at 9.
  for (int pixels = 11; pixels > 8; --pixels) {
    font.setPixelSize(pixels);
    qreal widest = 0;
    for (int button = 0; button < AlgButtonCount; ++button) {
      widest = std::max(widest, QFontMetricsF(font).horizontalAdvance(NameOf(TAlgorithm(button))));
    }
    if (widest <= room) break;
  }
  return font;
}

}  // namespace

QPixmap AlgorithmPicture(TAlgorithm button, qreal ratio) {
  const QString name = NameOf(button);
  constexpr QSize Look(80, 17);
  constexpr qreal Badge = 9;
  constexpr qreal Gap = 4;
  // With the 80-pixel look, the names get 80 - 9 - 4 - 1 = 66 pixels.
  const QFont font = NameFont(Look.width() - Badge - Gap - 1);
  const qreal textWidth = QFontMetricsF(font).horizontalAdvance(name);
  return FourLooks(Look, ratio, [&](QPainter& painter, TLook look, const QRectF& area) {
    // Badge and name centred together, so short and long names sit alike.
    qreal left = area.left() + (area.width() - Badge - Gap - textWidth) / 2;
    QRectF badge(left, area.center().y() - Badge / 2, Badge, Badge);
    QRectF text(badge.right() + Gap, area.top(), textWidth + 1, area.height());
    painter.setFont(font);
    auto draw = [&](QPointF offset) {
      painter.drawRoundedRect(badge.translated(offset), 2, 2);
      painter.drawText(text.translated(offset), Qt::AlignLeft | Qt::AlignVCenter, name);
    };
    if (look == lkDisabled) {
      Embossed(painter, draw);
      return;
    }
    bool down = look == lkDown || look == lkHeldDown;
    // Held down uses a darker green than down, and up shows grey.
    QColor badgeColour =
        down ? (look == lkHeldDown ? QColor(0x1E, 0x6E, 0x34) : QColor(0x2E, 0x9E, 0x4A)) : QColor(0x8A, 0x96, 0xA3);
    painter.setPen(badgeColour.darker(130));
    painter.setBrush(badgeColour);
    painter.drawRoundedRect(badge, 2, 2);
    painter.setPen(down ? QColor(0x0A, 0x24, 0x6A) : QColor(Qt::black));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
  });
}

QPixmap CommandPicture(TCommandPicture command, qreal ratio) {
  constexpr QSize Look(16, 16);
  return FourLooks(Look, ratio, [command](QPainter& painter, TLook look, const QRectF& area) {
    // An inset of 3 on each side leaves a 10 by 10 box inside the 16 by 16 look.
    QRectF box = area.adjusted(3, 3, -3, -3);
    QPainterPath shape;
    QColor colour;
    switch (command) {
      case cpRun:
        shape.moveTo(box.left() + 1, box.top());
        shape.lineTo(box.right(), box.center().y());
        shape.lineTo(box.left() + 1, box.bottom());
        shape.closeSubpath();
        colour = QColor(0x1F, 0x9D, 0x3A);
        break;
      case cpStop:
        shape.addRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
        colour = QColor(0xD0, 0x22, 0x22);
        break;
      case cpClear: {
        QPainterPathStroker stroker;
        stroker.setWidth(2.4);
        stroker.setCapStyle(Qt::RoundCap);
        QPainterPath cross;
        cross.moveTo(box.topLeft());
        cross.lineTo(box.bottomRight());
        cross.moveTo(box.topRight());
        cross.lineTo(box.bottomLeft());
        // The cross becomes a filled outline, so the same fill and emboss code draws it like the
        // other shapes.
        shape = stroker.createStroke(cross);
        colour = QColor(0x30, 0x38, 0x48);
        break;
      }
    }
    if (look == lkDisabled) {
      Embossed(painter, [&](QPointF offset) { painter.drawPath(shape.translated(offset)); });
      return;
    }
    if (look == lkHeldDown) colour = colour.darker(125);
    painter.setPen(QPen(colour.darker(140), 0.8));
    painter.setBrush(colour);
    painter.drawPath(shape);
  });
}
