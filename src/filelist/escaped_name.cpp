#include "filelist/escaped_name.h"

#include <cstdio>

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// C1 controls move or reset a terminal as C0 controls do.
bool IsC1Control(std::string_view character) {
  return character.size() == 2 && character[0] == '\xC2' && static_cast<unsigned char>(character[1]) <= 0x9F;
}

// The embeddings, overrides, isolates and marks that change the order in which
// the characters after them are shown.
bool IsBidiControl(std::string_view character) {
  if (character == "\xD8\x9C") return true;  // U+061C
  if (character.size() != 3 || character[0] != '\xE2') return false;
  auto second = static_cast<unsigned char>(character[1]);
  auto third = static_cast<unsigned char>(character[2]);
  return (second == 0x80 && (third == 0x8E || third == 0x8F || (third >= 0xAA && third <= 0xAE))) ||
         (second == 0x81 && third >= 0xA6 && third <= 0xA9);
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
      std::string_view character = name.substr(i, length > 0 ? length : 1);
      if (length > 0 && !IsBidiControl(character) && !(escaping == neTerminal && IsC1Control(character))) {
        shown += character;
      } else {
        for (char c : character) AppendByteEscape(shown, static_cast<unsigned char>(c));
      }
      i += character.size();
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

bool HoldsBidiControl(std::string_view name) {
  for (std::size_t at = name.find_first_of("\xD8\xE2"); at != std::string_view::npos;
       at = name.find_first_of("\xD8\xE2", at + 1)) {
    if (IsBidiControl(name.substr(at, name[at] == '\xD8' ? 2 : 3))) return true;
  }
  return false;
}
