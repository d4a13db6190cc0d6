#pragma once
// The window's part in the desktop integration, run at every start: the list
// types open with this program, and the file managers can send to it.

class QWidget;

// Registers the running program for the user. What could not be written is
// told in one error box over `window`, a failed send-to entry in another;
// neither stops the start.
void RegisterWithDesktop(QWidget* window);
