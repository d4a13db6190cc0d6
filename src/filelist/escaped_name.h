#pragma once
// A file name as one line of text can carry it and as it is: control bytes
// would move a terminal's cursor or start another line, so they become escapes
// ("\n", "\r", "\t", "\xHH") and a backslash becomes "\\", which keeps every
// escape readable back. Valid UTF-8 is kept, but every byte that is no part of
// a valid sequence (overlong forms and surrogates included) is escaped, and so
// are the bidirectional controls (U+202A..U+202E, U+2066..U+2069, U+200E,
// U+200F, U+061C), whose bytes are escaped one by one: they reorder what
// follows them, so that "exe.txt" could show as "txt.exe".

#include <cstdint>
#include <string>
#include <string_view>

enum TNameEscaping : std::uint8_t {
  // Text that must be UTF-8 (reports).
  neUtf8Text,
  // A terminal or a window, where C1 controls (U+0080..U+009F) act as C0
  // controls do: they are escaped too.
  neTerminal,
};

std::string EscapedName(std::string_view name, TNameEscaping escaping);

// Whether `name` holds a bidirectional control. D8 and E2 are lead bytes only,
// so every place they stand at starts a character.
bool HoldsBidiControl(std::string_view name);
