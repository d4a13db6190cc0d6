#include "gui/application.h"

#include <QMessageBox>
#include <exception>

#include "filelist/message_box.h"
#include "gui/program_icon.h"

namespace {
constexpr unsigned ErrorOk = 0x10;  // OK, stop icon
}

TVeltraneApplication::TVeltraneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The program's title; the main window's own caption is shorter.
  setApplicationName(QStringLiteral("Veltrane v2"));
  setWindowIcon(ProgramIcon());
}

bool TVeltraneApplication::notify(QObject* receiver, QEvent* event) {
  // Internal errors (TAssertionFailure) and failures of the platform alike end
  // the command that met them; what it did before stays done.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& error) {
    ShowError(error.what());
  } catch (...) {
    ShowError("Unknown error");
  }
  return false;
}

void TVeltraneApplication::ShowError(const std::string& text) {
  std::string caption = applicationName().toStdString();
  try {
    if (FBoxes) {
      FBoxes->ShowMessageBox(text, caption, ErrorOk);
    } else {
      QMessageBox::critical(nullptr, QString::fromStdString(caption), QString::fromStdString(text));
    }
  } catch (...) {
    // A failure while telling of a failure has nowhere left to go.
  }
}
