#include "gui/application.h"

#include <QSettings>

#include "gui/event_boundary.h"
#include "gui/program_icon.h"

TVeltraneApplication::TVeltraneApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The program's title; the main window's own caption is shorter.
  setApplicationName(QStringLiteral("Veltrane v2"));
  setWindowIcon(ProgramIcon());
  // The program keeps no settings, yet Qt's file dialogs save their last
  // folder and view into the user's QtProject.conf when they close. Pointed at a
  // place where no file can be made, they save nothing; the window keeps their
  // starting folders in memory instead.
  for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
  }
}

bool TVeltraneApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    ShowError(std::current_exception());
    return false;
  }
}
