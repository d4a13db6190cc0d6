#pragma once
// The Exec key of desktop entries: a program and its arguments, quoted by the
// desktop-entry rules, then escaped once more as a key-file string.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// `program fieldCode` as it stands in the file, the program quoted where it
// holds a reserved character. nullopt when the program's
// path cannot be written into a desktop entry: it is not UTF-8, or it holds a
// control character.
std::optional<std::string> ExecValue(std::string_view program, std::string_view fieldCode);

// The words of an Exec value read from a file, quotes and escapes undone, "%%"
// read as "%"; field codes such as %F stay as they are. nullopt when a quote is
// left open.
std::optional<std::vector<std::string>> ExecArguments(std::string_view value);

// True when `text` is well-formed UTF-8.
bool IsUtf8(std::string_view text);
