#pragma once
// The freedesktop key-file format of desktop entries and mimeapps.list, kept as
// its lines so that changing one value leaves every other line, comments and
// unknown groups included, as it was. Lines that are neither a group header, a
// key nor a comment are kept too and otherwise ignored.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class TKeyFile final {
 public:
  explicit TKeyFile(std::string_view text);

  // The raw value of the first `key` in the first group named `group`, with the
  // blanks around "=" dropped; no escapes undone.
  std::optional<std::string> Value(std::string_view group, std::string_view key) const;
  // Replaces that value, or adds the key at the end of the group, or the group
  // at the end of the file.
  void SetValue(std::string_view group, std::string_view key, std::string_view value);
  std::string Text() const;

 private:
  // Index of the group's header line; npos when there is none.
  std::size_t GroupLine(std::string_view group) const;
  // Index of the key's line inside the group starting at `header`; npos when none.
  std::size_t KeyLine(std::size_t header, std::string_view key) const;

  std::vector<std::string> FLines;
};

// A value of the key-file string type with its escapes (\s \n \t \r \\) undone.
std::string UnescapeString(std::string_view value);
// The other way round: backslashes, and leading blanks, escaped.
std::string EscapeString(std::string_view text);
// The items of a list value ("a;b;c;"), without empty ones.
std::vector<std::string> ListItems(std::string_view value);
