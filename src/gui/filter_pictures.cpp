#include "gui/filter_pictures.h"

QPixmap FilterPicture(NodeCheck, bool) {
  QPixmap strip(64, 12);
  strip.fill(Qt::transparent);
  return strip;
}
