// The window tests run inside the program's own application object, so an error
// thrown by a handler meets the same boundary as in the program.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "gui/application.h"

namespace {

// The offscreen platform warns of every window-manager request it cannot
// honour (raise, size hints); those are not the program's to fix.
void QuietPlatformWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support"))) return;
  std::fprintf(stderr, "%s\n", qFormatLogMessage(type, context, message).toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  qInstallMessageHandler(QuietPlatformWarnings);
  TVeltraneApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
