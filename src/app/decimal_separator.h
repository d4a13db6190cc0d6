#pragma once
// The decimal separator of the user's numeric settings.

#include <string>

// Read from the environment's LC_NUMERIC (LC_ALL, LC_NUMERIC, LANG), without
// changing the process's own locale; "." when that locale is not installed.
std::string UserDecimalSeparator();
