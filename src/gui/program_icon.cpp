#include "gui/program_icon.h"

#include <QPixmap>
#include <string>

#include "desktop/embedded_files.h"

QIcon ProgramIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48}) {
    std::string name = "icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/veltrane.png";
    std::string_view png = EmbeddedFile(name);
    QPixmap picture;
    if (picture.loadFromData(reinterpret_cast<const uchar*>(png.data()), uint(png.size()), "PNG")) {
      icon.addPixmap(picture);
    }
  }
  return icon;
}
