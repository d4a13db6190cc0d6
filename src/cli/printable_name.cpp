#include "printable_name.h"

#include <cstdio>
#include <ostream>

namespace {

void AppendEscape(std::string& shown, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  shown += escape;
}

// C1 controls (U+0080..U+009F) move or reset a terminal as C0 controls do.
bool IsC1Byte(unsigned char byte) { return byte >= 0x80 && byte <= 0x9F; }

// The length of the well-formed UTF-8 sequence that starts `text`; 0 when none does.
std::size_t Utf8Length(std::string_view text) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead <= 0xDF ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
  }
  // No overlong forms, no surrogates, nothing past U+10FFFF.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) > 0x9F) || (lead == 0xF0 && byte(1) < 0x90) ||
      (lead == 0xF4 && byte(1) > 0x8F)) {
    return 0;
  }
  return length;
}

}  // namespace

std::string PrintableName(std::string_view name) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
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
          AppendEscape(shown, byte);
        } else if (byte >= 0x80) {
          // A character of UTF-8 is shown as it is, unless it is a C1 control;
          // a byte that starts none is a C1 control by itself in an 8-bit code page.
          std::size_t length = Utf8Length(name.substr(i));
          if (length == 2 && byte == 0xC2 && IsC1Byte(static_cast<unsigned char>(name[i + 1]))) {
            AppendEscape(shown, byte);
            AppendEscape(shown, static_cast<unsigned char>(name[i + 1]));
          } else if (length > 0) {
            shown.append(name.substr(i, length));
          } else if (IsC1Byte(byte)) {
            AppendEscape(shown, byte);
          } else {
            shown += c;
          }
          if (length > 0) i += length - 1;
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
