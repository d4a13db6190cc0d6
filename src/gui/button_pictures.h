#pragma once
// The pictures of the main window's own buttons, drawn by the program at the
// screen's pixel ratio so they stay crisp at any scale. Each holds the four
// looks of a TMeSpeedButton side by side: up, disabled, down, held down.

#include <QPixmap>

#include "app/algorithm_buttons.h"

// An algorithm button's picture: a badge and the algorithm's name ("Keccak256").
// The down looks light the badge, so the chosen algorithm stands out.
QPixmap AlgorithmPicture(TAlgorithm button, qreal devicePixelRatio);

enum TCommandPicture : std::uint8_t { cpRun, cpStop, cpClear };

// Run: a green triangle; Stop: a red square; Clear: a dark cross.
QPixmap CommandPicture(TCommandPicture command, qreal devicePixelRatio);
