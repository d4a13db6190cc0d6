// The window tests run inside the program's own application object, so an error
// thrown by a handler meets the same boundary as in the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "gui/application.h"

namespace {

// The offscreen platform warns of every window-manager request it cannot
// honour (raise, size hints); those are not the program's to fix.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

// Every window registers the program with the user's desktop as it is created;
// the tests give it a home of their own beside the test program rather than the
// real one. All test processes share it, so only the first one writes.
void UseScratchHome() {
  const std::string home = QCoreApplication::applicationDirPath().toStdString() + "/window-test-home";
  setenv("HOME", home.c_str(), 1);
  setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietPlatformWarnings);
  TVeltraneApplication application(argc, argv);
  UseScratchHome();
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
