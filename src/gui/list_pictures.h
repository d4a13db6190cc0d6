#pragma once
// The list's pictures: the node images, the check glyphs of the Check column
// and the progress gradient behind a file that is being digested.

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <array>

#include "filelist/file_node.h"

inline constexpr int ProgressPictureWidth = 617;
inline constexpr int ProgressPictureHeight = 17;
inline constexpr int GlyphWidth = 50;
inline constexpr int GlyphHeight = 16;

// The fill of the bar of each check glyph, by NodeCheck code 1 to 6 and ncNew.
QColor GlyphColor(NodeCheck code);

class TListPictures final {
 public:
  explicit TListPictures(qreal ratio);

  // 617 x 17 logical pixels: blue, red, green, purple and yellow, left to right.
  const QPixmap& Progress() const { return FProgress; }
  // 50 x 16 logical pixels; codes 0 and 7 are empty.
  const QPixmap& Glyph(NodeCheck code) const { return FGlyphs.at(code); }
  qreal Ratio() const { return FRatio; }

 private:
  qreal FRatio;
  QPixmap FProgress;
  std::array<QPixmap, ncNew + 1> FGlyphs;
};

// The pictures for a ratio, made once per ratio.
const TListPictures& ListPictures(qreal ratio);

// The 16 x 16 node image of a vstGetImageIndex result, at 1x and 2x.
QIcon NodeImage(int index);
