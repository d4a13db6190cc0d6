#include "desktop/exec_line.h"

#include "desktop/key_file.h"

namespace {

// An argument holding any of these must be quoted.
constexpr std::string_view ReservedCharacters = " \t\n\"'\\><~|&;$*?#()`";

// Inside double quotes these four keep their meaning unless escaped.
bool NeedsEscapeInQuotes(char c) { return c == '"' || c == '`' || c == '$' || c == '\\'; }

bool HasControlCharacter(std::string_view text) {
  for (unsigned char c : text)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    unsigned char lead = static_cast<unsigned char>(text[i]);
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    if (length == 0 || i + length > text.size() || (length == 2 && lead < 0xC2)) return false;
    unsigned code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      code = (code << 6) | (next & 0x3F);
    }
    bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<std::string> ExecValue(std::string_view program, std::string_view fieldCode) {
  if (!IsUtf8(program) || HasControlCharacter(program)) return std::nullopt;
  // Quoted only where a reserved character asks for it: the shell-less launchers
  // of some desktops (xdg-open's own among them) split Exec at blanks and take
  // quotes literally, so a plain path must stay plain.
  bool quote = program.find_first_of(ReservedCharacters) != std::string_view::npos;
  std::string line = quote ? "\"" : "";
  for (char c : program) {
    if (quote && NeedsEscapeInQuotes(c)) line += '\\';
    if (c == '%') line += '%';  // "%" alone would start a field code
    line += c;
  }
  line += quote ? "\" " : " ";
  line += fieldCode;
  return EscapeString(line);
}

std::optional<std::vector<std::string>> ExecArguments(std::string_view value) {
  std::string line = UnescapeString(value);
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    char c = line[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < line.size() && NeedsEscapeInQuotes(line[i + 1])) {
        word += line[++i];
      } else {
        word += c;
      }
    } else if (c == ' ' || c == '\t') {
      if (inWord) words.push_back(std::move(word));
      word.clear();
      inWord = false;
      continue;
    } else if (c == '"') {
      quoted = true;
    } else {
      word += c;
    }
    inWord = true;
    if (c == '%' && i + 1 < line.size() && line[i + 1] == '%') ++i;  // "%%" is one "%"
  }
  if (quoted) return std::nullopt;
  if (inWord) words.push_back(std::move(word));
  return words;
}
