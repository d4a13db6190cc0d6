#pragma once
// A file name as one line of text can carry it: control bytes would move a
// terminal's cursor or start another line, so they become escapes ("\n", "\r",
// "\t", "\xHH") and a backslash becomes "\\", which keeps every escape readable
// back. Valid UTF-8 is kept; what becomes of the other bytes beyond ASCII
// depends on where the name goes.

#include <cstdint>
#include <string>
#include <string_view>

enum TNameEscaping : std::uint8_t {
  // Text that must be UTF-8 (reports): every byte that is no part of a valid
  // sequence becomes "\xHH".
  neUtf8Text,
  // A terminal, which may take names in an 8-bit code page: such bytes are kept,
  // but C1 controls (U+0080..U+009F) are escaped, as UTF-8 and as single bytes.
  neTerminal,
};

std::string EscapedName(std::string_view name, TNameEscaping escaping);
