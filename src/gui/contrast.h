#pragma once
// Text and pictures drawn on the list's and the buttons' fixed pale colours
// must stay readable whatever the desktop's palette: a dark theme's white text
// vanishes on a pale row.

#include <QColor>

// The contrast ratio of two colours as web accessibility measures it: 1 for
// equal colours, 21 for black on white.
double ContrastRatio(const QColor& a, const QColor& b);

// The least ratio that body text needs to read well.
inline constexpr double ReadableContrast = 4.5;

// `preferred` where it reads on `background`, else black or white, whichever
// reads better there.
QColor ReadableOn(const QColor& background, const QColor& preferred);
