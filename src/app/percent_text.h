#pragma once
// The Percent read-out while a run is going: how much of the list's files it
// has handled.

#include <cstdint>
#include <string>
#include <string_view>

// "100%" once done reaches total. Otherwise a whole percentage as "%2d%"
// (" 0%", " 5%", "50%"), any other as "%2.2f%" with `decimalSeparator`
// ("33.33%"). Needs 0 <= done <= total.
std::string RunningPercentText(std::int32_t total, std::int32_t done, std::string_view decimalSeparator);
