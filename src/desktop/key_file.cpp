/*
 * Keeps a key file as its lines, split at each newline, and reads or changes one value by scanning
 * them. A group runs from its header line to the next header, and a key is looked for only inside
 * that span, so the first matching group and key win. Text joins the lines with a newline after
 * each, so a file without a final newline gains one. The free functions convert single values
 * between their stored and plain forms.
 */
#include "desktop/key_file.h"

namespace {

std::string_view TrimEnd(std::string_view text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

std::string_view TrimStart(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  return text;
}

bool IsHeader(std::string_view line) {
  line = TrimEnd(line);
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

std::string_view HeaderName(std::string_view line) {
  line = TrimEnd(line);
  // Only trailing blanks are dropped: "[Default Applications] " names Default Applications, while
  // "[ Default Applications]" keeps its leading blank.
  return line.substr(1, line.size() - 2);
}

// The key of a "key=value" line; empty for anything else.
std::string_view KeyOf(std::string_view line) {
  if (line.empty() || line.front() == '#') return {};
  std::size_t equals = line.find('=');
  // The key keeps its leading blanks. "Exec = x" gives "Exec", and a comment or a line without "="
  // gives an empty key.
  return equals == std::string_view::npos ? std::string_view() : TrimEnd(line.substr(0, equals));
}

}  // namespace

TKeyFile::TKeyFile(std::string_view text) {
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    FLines.emplace_back(text.substr(0, end));
    // A final newline leaves no empty last line: "a\nb\n" gives two lines, which Text writes back
    // unchanged.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
}

std::size_t TKeyFile::GroupLine(std::string_view group) const {
  for (std::size_t i = 0; i < FLines.size(); ++i)
    if (IsHeader(FLines[i]) && HeaderName(FLines[i]) == group) return i;
  return std::string::npos;
}

std::size_t TKeyFile::KeyLine(std::size_t header, std::string_view key) const {
  for (std::size_t i = header + 1; i < FLines.size() && !IsHeader(FLines[i]); ++i)
    if (KeyOf(FLines[i]) == key) return i;
  return std::string::npos;
}

std::optional<std::string> TKeyFile::Value(std::string_view group, std::string_view key) const {
  std::size_t header = GroupLine(group);
  if (header == std::string::npos) return std::nullopt;
  std::size_t line = KeyLine(header, key);
  if (line == std::string::npos) return std::nullopt;
  std::string_view text = FLines[line];
  // KeyLine matched only a line holding "=", so find succeeds. For "Exec = a b \r" the value is "a
  // b".
  return std::string(TrimStart(TrimEnd(text.substr(text.find('=') + 1))));
}

void TKeyFile::SetValue(std::string_view group, std::string_view key, std::string_view value) {
  std::string entry = std::string(key) + "=" + std::string(value);
  std::size_t header = GroupLine(group);
  if (header == std::string::npos) {
    // A blank line parts the new group from the one before it, unless the file is empty or already
    // ends in a blank line.
    if (!FLines.empty() && !TrimEnd(FLines.back()).empty()) FLines.emplace_back();
    FLines.push_back(std::string(1, '[').append(group).append("]"));
    FLines.push_back(entry);
    return;
  }
  std::size_t line = KeyLine(header, key);
  if (line != std::string::npos) {
    FLines[line] = entry;
    return;
  }
  // After the group's last key, before the blank lines that part it from the next group.
  std::size_t end = header + 1;
  for (std::size_t i = header + 1; i < FLines.size() && !IsHeader(FLines[i]); ++i)
    if (!TrimEnd(FLines[i]).empty()) end = i + 1;
  FLines.insert(FLines.begin() + static_cast<std::ptrdiff_t>(end), entry);
}

std::string TKeyFile::Text() const {
  std::string text;
  for (const std::string& line : FLines) text += line + "\n";
  return text;
}

std::string UnescapeString(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // A backslash before any other character, or as the last character, is copied as is: "a\;b"
    // stays "a\;b".
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    switch (char escaped = value[++i]) {
      case 's':
        text += ' ';
        break;
      case 'n':
        text += '\n';
        break;
      case 't':
        text += '\t';
        break;
      case 'r':
        text += '\r';
        break;
      case '\\':
        text += '\\';
        break;
      default:
        text += '\\';
        text += escaped;
        break;  // not an escape of this type: left for the next reader
    }
  }
  return text;
}

std::string EscapeString(std::string_view text) {
  std::string value;
  // Only a space at the very start becomes \s: " a" gives "\sa" and "  a" gives "\s a", whose
  // second blank survives because it no longer follows "=" directly.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\')
      value += "\\\\";
    else if (text[i] == '\n')
      value += "\\n";
    else if (text[i] == '\t')
      value += "\\t";
    else if (text[i] == '\r')
      value += "\\r";
    else if (text[i] == ' ' && value.empty())
      value += "\\s";  // a blank after "=" would be dropped by the reader
    else
      value += text[i];
  }
  return value;
}

std::vector<std::string> ListItems(std::string_view value) {
  std::vector<std::string> items;
  while (!value.empty()) {
    std::size_t end = value.find(';');
    std::string_view item = value.substr(0, end);
    // Every ";" ends an item, and empty items are skipped, so "a;;b" and "a;;b;" both give a and
    // b.
    if (!item.empty()) items.emplace_back(item);
    value = end == std::string_view::npos ? std::string_view() : value.substr(end + 1);
  }
  return items;
}
