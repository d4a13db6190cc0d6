#pragma once
// A file name as one line of a terminal or of a report can show it: control
// characters would move the cursor or start another line, so they are shown as
// escapes ("\n", "\r", "\t", "\xHH") and a backslash as "\\". That holds for
// C1 controls too (U+0080..U+009F), written in UTF-8 or as single bytes that
// start no UTF-8 character; every other character is shown as it is.

#include <iosfwd>
#include <string>
#include <string_view>

std::string PrintableName(std::string_view name);

// True when the name holds a backslash or a control byte, so that it prints
// escaped; a digest line then starts with a backslash, as coreutils marks it.
bool NeedsEscaping(std::string_view name);

// What the window would show in a message box, as one line on the command
// line: the caption, then the text escaped, since it may hold names.
void PrintMessageBox(std::ostream& err, const std::string& caption, const std::string& text);
