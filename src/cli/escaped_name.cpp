/*
 * Escapes a name byte by byte for printing. A backslash is doubled, and newline, carriage return
 * and tab get their letter escapes. Any other byte below 0x20, and 0x7F, becomes "\x" and two
 * lowercase hex digits. Every other byte is copied as it is.
 */
#include "escaped_name.h"

#include <algorithm>

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

}  // namespace

bool NeedsEscaping(std::string_view name) {
  return std::ranges::any_of(name, [](char c) { return c == '\\' || IsControl(static_cast<unsigned char>(c)); });
}

std::string EscapedName(std::string_view name) {
  static constexpr char Hex[] = "0123456789abcdef";
  std::string text;
  text.reserve(name.size());
  for (char c : name) {
    auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\':
        text += "\\\\";
        break;
      case '\n':
        text += "\\n";
        break;
      case '\r':
        text += "\\r";
        break;
      case '\t':
        text += "\\t";
        break;
      default:
        if (IsControl(byte)) {
          text += "\\x";
          // The high nibble comes first, then the low one. For example, byte 0x1F gives 0x1F >> 4
          // = 1 and 0x1F & 15 = 15, so it prints as "\x1f".
          text += Hex[byte >> 4];
          text += Hex[byte & 15];
        } else {
          text += c;
        }
    }
  }
  return text;
}
