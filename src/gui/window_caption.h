#pragma once
// The main window's title while no run goes on: the program's name, then the
// algorithm in force when it has no button to show it down, then the list
// loaded for a check, then, once the check has gone through, its counts in
// the command line's words ("Veltrane - SHA256SUMS - 10 good, 2 bad",
// "Veltrane - XXH3-128 - photos.xxh128"). A signed list's name is followed by
// its signer ("SHA256SUMS, signed by Alice <alice@example.org>, key 4156...C9A4").
// A run's figures follow the same title while it goes on.

#include <QString>

class TMainWindow;

QString WindowCaption(const TMainWindow& state);
