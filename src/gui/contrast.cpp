/*
 * Computes the relative luminance of each colour from linearised sRGB channels. The ratio compares
 * the lighter one plus 0.05 with the darker one plus 0.05.
 */
#include "gui/contrast.h"

#include <cmath>

namespace {

double Channel(double value) { return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); }

double Luminance(const QColor& colour) {
  return 0.2126 * Channel(colour.redF()) + 0.7152 * Channel(colour.greenF()) + 0.0722 * Channel(colour.blueF());
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
  double la = Luminance(a);
  double lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& background, const QColor& preferred) {
  if (ContrastRatio(background, preferred) >= ReadableContrast) return preferred;
  QColor black(Qt::black);
  QColor white(Qt::white);
  // This is reached only when the preferred colour falls below 4.5. On a tie, black wins.
  return ContrastRatio(background, black) >= ContrastRatio(background, white) ? black : white;
}
