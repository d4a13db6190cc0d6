#include "filelist/escaped_name.h"

#include <cstdio>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C1 controls move or reset a terminal as C0 controls do; as single bytes they
// are those of an 8-bit code page.
bool IsC1Control(char c) {
  auto byte = static_cast<unsigned char>(c);
  return byte >= 0x80 && byte <= 0x9F;
}

// The length of the valid UTF-8 sequence that starts at `at`, or 0. Overlong
// forms, surrogates and code points beyond U+10FFFF are not valid.
std::size_t Utf8SequenceAt(std::string_view text, std::size_t at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
  unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = lead >= 0xC2 && lead <= 0xDF   ? 2
                       : lead >= 0xE0 && lead <= 0xEF ? 3
                       : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                      : 0;
  if (length == 0 || at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if (!IsContinuation(byte(i))) return 0;
  }
  // The second byte's narrower range for the leads that need one.
  unsigned char second = byte(1);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F)) {
    return 0;
  }
  return length;
}

void AppendByteEscape(std::string& text, unsigned char byte) {
  char escape[5];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  text += escape;
}

}  // namespace

std::string EscapedName(std::string_view name, TNameEscaping escaping) {
  std::string shown;
  shown.reserve(name.size());
  for (std::size_t i = 0; i < name.size();) {
    auto byte = static_cast<unsigned char>(name[i]);
    if (byte >= 0x80) {
      std::size_t length = Utf8SequenceAt(name, i);
      if (escaping == neTerminal && length == 2 && byte == 0xC2 && IsC1Control(name[i + 1])) {
        AppendByteEscape(shown, byte);
        AppendByteEscape(shown, static_cast<unsigned char>(name[i + 1]));
      } else if (length > 0) {
        shown.append(name.substr(i, length));
      } else if (escaping == neUtf8Text || IsC1Control(name[i])) {
        AppendByteEscape(shown, byte);
      } else {
        shown += name[i];
      }
      i += length > 0 ? length : 1;
      continue;
    }
    switch (byte) {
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
          AppendByteEscape(shown, byte);
        } else {
          shown += static_cast<char>(byte);
        }
    }
    ++i;
  }
  return shown;
}
