/*
 * Gives a face at a fixed 11-pixel height, else the desktop's general font.
 */
#include "gui/window_font.h"

#include <QFontDatabase>
#include <QFontInfo>

QFont DesignFont(const QString& family) {
  // 8 points on a 96 dpi desktop.
  constexpr int PixelHeight = 11;
  QFont font(family);
  font.setPixelSize(PixelHeight);
  // QFontInfo names the face actually matched, so a missing family shows here.
  if (QFontInfo(font).family() == family) return font;
  QFont fallback = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  fallback.setPixelSize(PixelHeight);
  return fallback;
}

QFont WindowFont() { return DesignFont(QStringLiteral("Tahoma")); }
