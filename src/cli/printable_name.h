#pragma once
// A file name as one line of a terminal or of a report can show it: control
// bytes would move the cursor or start another line, so they are shown as
// escapes ("\n", "\r", "\t", "\xHH") and a backslash as "\\".

#include <string>
#include <string_view>

std::string PrintableName(std::string_view name);
