#pragma once
// The fonts of the program's windows: a named face at 8 points where it is
// installed, otherwise the desktop's sans-serif at the same 11-pixel height, so
// the controls keep the sizes they were laid out for.

#include <QFont>

QFont DesignFont(const QString& family);

// The main and the precheck window's font: Tahoma.
QFont WindowFont();
