// veltrane: the program's window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/run/run_reading.h"
#include "gui/application.h"
#include "gui/event_boundary.h"
#include "gui/form1.h"
#include "hashlist/list_date.h"

namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

// Qt aborts with a long report when it finds no display; say it in one line.
// A chosen platform that needs no display server (offscreen, vnc) is trusted.
bool DisplayAvailable() {
  std::string platform = Set("QT_QPA_PLATFORM") ? std::getenv("QT_QPA_PLATFORM") : "";
  if (platform.starts_with("xcb")) return Set("DISPLAY");
  if (platform.starts_with("wayland")) return Set("WAYLAND_DISPLAY");
  return !platform.empty() || Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "veltrane: a graphical display is needed and none is set (DISPLAY, WAYLAND_DISPLAY); "
                 "veltrane-cli works without one\n";
    return 1;
  }
  TVeltraneApplication application(argc, argv);
  // Qt has taken its own options out; what is left are paths, kept as the
  // system's bytes.
  std::vector<std::string> commandLine(argv + 1, argv + argc);
  TLocalDate dates;
  TForm1 window(dates, std::move(commandLine));
  window.State().SetRunReading(RunReadingFromEnvironment());
  SetErrorBoxes(&window.Boxes());
  window.show();
  window.activateWindow();
  int status = application.exec();
  SetErrorBoxes(nullptr);
  return status;
}
