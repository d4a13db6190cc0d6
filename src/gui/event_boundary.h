#pragma once
// The program's one answer to an error thrown by a handler: the handler's
// command ends there, what it did before stays done, the error is shown in an
// error box over the main window, and the program goes on.
//
// Handlers of the program's own are entered through Guarded, so an error never
// unwinds through Qt's frames; the application's notify() catches whatever
// other handlers throw.

#include <exception>
#include <functional>

class TMessageBox;

// Where the error box is shown; nullptr for a plain box.
void SetErrorBoxes(TMessageBox* boxes);

// The error box: "Assertion failure (Unit1, line 1305)" for an internal error,
// the error's own text for any other.
void ShowError(std::exception_ptr error);

void Guarded(const std::function<void()>& handler);

// `handler` wrapped for a connection or a queued call.
template <typename THandler>
auto Guard(THandler handler) {
  return [handler]() { Guarded(handler); };
}
