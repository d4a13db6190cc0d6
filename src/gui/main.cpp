// veltrane: the program's window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "gui/application.h"
#include "gui/form1.h"
#include "hashlist/list_date.h"

namespace {

// Qt aborts with a long report when it finds no display; say it in one line.
bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("QT_QPA_PLATFORM") || set("DISPLAY") || set("WAYLAND_DISPLAY");
}

}  // namespace

int main(int argc, char** argv) {
  if (!DisplayAvailable()) {
    std::cerr << "veltrane: a graphical display is needed (DISPLAY and WAYLAND_DISPLAY are not set); "
                 "veltrane-cli works without one\n";
    return 1;
  }
  TVeltraneApplication application(argc, argv);
  // Qt has taken its own options out; what is left are paths, kept as the
  // system's bytes.
  std::vector<std::string> commandLine(argv + 1, argv + argc);
  TLocalDate dates;
  TForm1 window(dates, std::move(commandLine));
  application.SetErrorBoxes(&window.Boxes());
  window.show();
  window.activateWindow();
  int status = application.exec();
  application.SetErrorBoxes(nullptr);
  return status;
}
