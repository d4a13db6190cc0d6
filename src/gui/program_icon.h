#pragma once
// The program's own picture: a blue sheet with a hash sign and a green tick,
// for the window's icon and the About window.

#include <QIcon>
#include <QPixmap>

// Drawn at `size` logical pixels for the given device pixel ratio.
QPixmap ProgramPicture(int size, qreal devicePixelRatio);

QIcon ProgramIcon();
