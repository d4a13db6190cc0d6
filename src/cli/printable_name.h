#pragma once
// A file name as one line of a terminal can show it: EscapedName's terminal
// form, which escapes control characters, C1 controls included, and a backslash,
// and shows every other character as it is.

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
