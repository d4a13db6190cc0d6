#pragma once
// The window's part in the desktop integration, run at every start: the list
// types open with this program, and the file managers can send to it.

class QWidget;

// Registers the running program for the user. A failed send-to entry is told in
// an error box over `window`; nothing else stops the start.
void RegisterWithDesktop(QWidget* window);
