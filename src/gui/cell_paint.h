#pragma once
// Painting under and over the cells of one row of the list. Coordinates are
// the row's: x 0 is the row's left edge, y 0 its top, and every cell of the row
// is painted into the same surface, column 0 first. The positions 1, 517, 518
// and 519 belong to the default width of column 0 (520) and stay where they are
// when the column is resized; only the column line follows a grown window.
//
// A paint reads the node's record and the window's state only, never a file.

#include <QColor>
#include <QRect>
#include <optional>

#include "app/vst_state.h"
#include "filelist/file_node.h"

class QPainter;
class TListPictures;

// Windows colour values 0x00BBGGRR as colours.
inline constexpr unsigned CurrentNodeTint = 0xB0F9FF;  // pale yellow
inline constexpr unsigned CalcFolderTint = 0xEFE1CF;   // pale blue
inline constexpr unsigned CheckFolderTint = 0xAAFFE6;  // pale green
inline constexpr unsigned RowFrameGrey = 0xD5D5D5;
inline constexpr unsigned NewEntryTint = 0xD6ECFF;  // pale orange

// What the painting of one row needs beyond the record.
struct TRowLook {
  bool IsCurrent = false;    // the node the run is at
  bool IsFirstRoot = false;  // its frame has its own top line
  VSTKind Kind = vkblank;
  int FrameWidth = 0;  // the list's width less a vertical scroll bar's width
  // The grey line between the columns on file rows. A window grown wider moves
  // it with the path column; a column resized by hand leaves it where it was.
  int ColumnLine = 518;
  std::int64_t Progress = -1;  // bytes of the file read so far while it is digested
};

// The row's own fixed tint, if it has one; other rows show the list's colour.
std::optional<QColor> RowTint(const TFileNode& record, const TRowLook& look);

// The width in pixels of the progress gradient for a file `progress` bytes
// into `size`; 0 when there is no bar (nothing read yet, or the file grew).
int ProgressBarWidth(std::int64_t progress, std::int64_t size);

// Under the content: the tint, the progress gradient, the row frame and, on
// file rows, the line between the columns. `cell` is the cell in row coordinates.
void vstBeforeCellPaint(QPainter& canvas, const TFileNode& record, const TRowLook& look, int column, const QRect& cell,
                        const TListPictures& pictures);

// Over the content: the check glyph in column 1.
void vstAfterCellPaint(QPainter& canvas, const TFileNode& record, int column, const QRect& cell,
                       const TListPictures& pictures);
