#pragma once
// Counts in the command line's messages agree in number: "1 list written",
// "2 lists written".

#include <cstdint>
#include <string>
#include <string_view>

// `count`, a blank and `one` for a count of 1, else `many`.
std::string Counted(std::int64_t count, std::string_view one, std::string_view many);
