#include "gui/application.h"

#include "gui/event_boundary.h"
#include "gui/program_icon.h"

TVeltraneApplication::TVeltraneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The program's title; the main window's own caption is shorter.
  setApplicationName(QStringLiteral("Veltrane v2"));
  setWindowIcon(ProgramIcon());
}

bool TVeltraneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowError(std::current_exception());
    return false;
  }
}
