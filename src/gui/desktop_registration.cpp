#include "gui/desktop_registration.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

#include "desktop/desktop_env.h"
#include "desktop/file_types.h"
#include "desktop/send_to.h"

void RegisterWithDesktop(QWidget* window) {
  const std::string program = RunningProgramPath();
  const TDesktopEnv desktop = DesktopEnvFromProcess();
  // A type that could not be registered only costs the file manager's
  // double click; the window has nothing to ask about it, so it is logged.
  for (const std::string& problem : RegisterFileTypes(program, desktop).Problems)
    std::cerr << "veltrane: " << problem << '\n';
  if (EnsureSendToShortcut(program, desktop) == soFailed) {
    // The platform's own box, not the centred ones of the run control.
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), QStringLiteral("shortcut create failure!"),
                    QMessageBox::Ok, window);
    box.exec();
  }
}
