#include "gui/desktop_registration.h"

#include <QApplication>
#include <QMessageBox>

#include "desktop/desktop_env.h"
#include "desktop/file_types.h"
#include "desktop/send_to.h"
#include "gui/message_boxes.h"

namespace {

// The platform's own error box, not the centred ones of the run control.
void ShowFailure(QWidget* window, const std::string& text) {
  QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), ShownText(text), QMessageBox::Ok,
                  window);
  box.exec();
}

}  // namespace

void RegisterWithDesktop(QWidget* window) {
  const std::string program = RunningProgramPath();
  const TDesktopEnv desktop = DesktopEnvFromProcess();
  // A type that could not be registered costs the file manager's double click
  // on a list; the start goes on either way.
  std::string problems = RegistrationFailureText(RegisterFileTypes(program, desktop));
  if (!problems.empty()) ShowFailure(window, problems);
  if (EnsureSendToShortcut(program, desktop) == soFailed) ShowFailure(window, "shortcut create failure!");
}