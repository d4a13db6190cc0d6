#include "gui/cell_paint.h"

#include <QColor>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "gui/list_pictures.h"

namespace {

QColor WindowsColor(unsigned value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Column 0 keeps its bar left of the laid-out column line; the rest of the
// picture continues in column 1 from that line on.
constexpr int FirstColumnBarLimit = 519;
constexpr int BarSplit = 518;

// Copies the strip [from, from + width) of the progress picture to x `to`.
void CopyProgress(QPainter& canvas, const TListPictures& pictures, int from, int width, int to) {
  qreal ratio = pictures.Ratio();
  QRectF source(from * ratio, 0, width * ratio, ProgressPictureHeight * ratio);
  canvas.drawPixmap(QRectF(to, 0, width, ProgressPictureHeight), pictures.Progress(), source);
}

}  // namespace

std::optional<QColor> RowTint(const TFileNode& record, const TRowLook& look) {
  if (look.IsCurrent) return WindowsColor(CurrentNodeTint);
  if (record.CheckCode == ncNew) return WindowsColor(NewEntryTint);
  if (record.IsFile == 0) return WindowsColor(look.Kind == vkCheck ? CheckFolderTint : CalcFolderTint);
  return std::nullopt;
}

int ProgressBarWidth(std::int64_t progress, std::int64_t size) {
  if (progress <= 0 || progress > size) return 0;
  // The default rounding mode sends halves to the even neighbour.
  return static_cast<int>(
      std::nearbyint(static_cast<double>(progress) / static_cast<double>(size) * ProgressPictureWidth));
}

void vstBeforeCellPaint(QPainter& canvas, const TFileNode& record, const TRowLook& look, int column, const QRect& cell,
                        const TListPictures& pictures) {
  canvas.save();
  if (std::optional<QColor> tint = RowTint(record, look)) canvas.fillRect(cell, *tint);

  if (int width = ProgressBarWidth(look.Progress, record.Size)) {
    if (column == 0) {
      CopyProgress(canvas, pictures, 0, std::min(width, FirstColumnBarLimit), 1);
    } else if (column == 1 && width >= BarSplit) {
      CopyProgress(canvas, pictures, BarSplit, width - (BarSplit - 1), FirstColumnBarLimit);
    }
  }

  // Every row but the first root puts its top line on the bottom line of the
  // row above, so the frames of consecutive rows make single grid lines.
  const QColor grey = WindowsColor(RowFrameGrey);
  int top = look.IsFirstRoot ? cell.top() : cell.top() - 1;
  int bottom = cell.bottom();  // the row's last pixel line
  canvas.fillRect(QRect(0, top, look.FrameWidth, 1), grey);
  canvas.fillRect(QRect(0, bottom, look.FrameWidth, 1), grey);
  canvas.fillRect(QRect(0, top, 1, bottom - top + 1), grey);
  canvas.fillRect(QRect(look.FrameWidth - 1, top, 1, bottom - top + 1), grey);

  if (record.IsFile == 1) canvas.fillRect(QRect(look.ColumnLine, cell.top(), 1, bottom - cell.top()), grey);
  canvas.restore();
}

void vstAfterCellPaint(QPainter& canvas, const TFileNode& record, int column, const QRect& cell,
                       const TListPictures& pictures) {
  if (column != 1 || record.CheckCode == ncNone || (record.CheckCode > ncUnreadable && record.CheckCode != ncNew))
    return;
  canvas.drawPixmap(QPointF(cell.left() + 24, 0), pictures.Glyph(record.CheckCode));
}
