#include "printable_name.h"

#include <cstdio>
#include <ostream>

std::string PrintableName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        shown += "\\\\";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\r':
        shown += "\\r";
        break;
      case '\t':
        shown += "\\t";
        break;
      default:
        if (byte < 0x20 || byte == 0x7F) {
          char escape[5];
          std::snprintf(escape, sizeof escape, "\\x%02X", byte);
          shown += escape;
        } else {
          shown += c;
        }
    }
  }
  return shown;
}

bool NeedsEscaping(std::string_view name) { return PrintableName(name) != name; }

void PrintMessageBox(std::ostream& err, const std::string& caption, const std::string& text) {
  err << caption << ": " << PrintableName(text) << "\n";
}
