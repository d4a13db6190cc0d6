#pragma once
// Names as the command line prints them. A name is a byte string that may hold
// line breaks or terminal escape sequences: printed raw, it could forge a line
// of output or erase the lines above it. The escapes are those of coreutils:
// "\\" for a backslash, "\n", "\r" and "\t", and "\xHH" for any other control
// byte. Bytes from 0x80 on are left as they are, so UTF-8 names print as names.

#include <string>
#include <string_view>

// True when the name holds a backslash or a control byte, so that it prints
// escaped; a digest line then starts with a backslash, as coreutils marks it.
bool NeedsEscaping(std::string_view name);

// The name with every backslash and control byte escaped; unchanged when it needs none.
std::string EscapedName(std::string_view name);
