#pragma once
// A file name as one line of text can carry it: control bytes would move a
// terminal's cursor or start another line, so they become escapes ("\n", "\r",
// "\t", "\xHH") and a backslash becomes "\\", which keeps every escape readable
// back. Where the text must be UTF-8 (reports), bytes that are no part of a valid
// UTF-8 sequence become "\xHH" too.

#include <string>
#include <string_view>

std::string EscapedName(std::string_view name, bool escapeInvalidUtf8);
