#pragma once
// The result filter buttons' pictures.

#include <QColor>
#include <QPixmap>

#include "filelist/file_node.h"

// The four looks of a button, in their order in the picture.
enum TFilterLook : std::uint8_t { flUp, flDisabled, flDown, flHeldDown };

inline constexpr int FilterLookWidth = 16;
inline constexpr int FilterLookHeight = 12;

// The picture of the filter button for result `code` (3 to 6, or 7 for "All"):
// its four looks side by side (up, disabled, down, held down), 16 x 12 pixels
// each, the transparent colour already taken out. `active` is false for the
// grey picture of a button whose result is not in the list. Drawn at `ratio`
// device pixels per pixel; 0 takes the application's.
QPixmap FilterPicture(NodeCheck code, bool active, qreal ratio = 0);

// One look of that picture, 16 x 12 pixels.
QPixmap FilterLookPicture(NodeCheck code, bool active, TFilterLook look, qreal ratio = 0);

// The fill of the button's rectangle in its up look: green, red, fuchsia, mid
// grey or navy while active; light grey ("black2") while inert.
QColor FilterColor(NodeCheck code, bool active);
