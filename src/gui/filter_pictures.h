#pragma once
// The result filter buttons' pictures.

#include <QPixmap>

#include "filelist/file_node.h"

// The picture of the filter button for result `code` (3 to 6, or 7 for "All"):
// its four looks side by side (up, disabled, down, held down), 16 x 12 pixels
// each, the transparent colour already taken out. `active` is false for the
// grey picture of a button whose result is not in the list.
QPixmap FilterPicture(NodeCheck code, bool active);
