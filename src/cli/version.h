#pragma once

#include <ostream>

// The program's version, then one line per digest naming the form of its code
// that runs on this processor under the current VELTRANE_CPU_MASK.
void PrintVersion(std::ostream& out);
