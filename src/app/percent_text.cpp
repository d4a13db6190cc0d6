#include "app/percent_text.h"

#include <charconv>
#include <cstdio>

std::string RunningPercentText(std::int32_t total, std::int32_t done, std::string_view decimalSeparator) {
  if (done >= total) return "100%";
  // 64 bits: done × 100 overflows 32 bits beyond 21 million files.
  std::int64_t hundredfold = std::int64_t{done} * 100;
  char text[32];
  if (hundredfold % total == 0) {
    std::snprintf(text, sizeof text, "%2d%%", static_cast<int>(hundredfold / total));
    return text;
  }
  // to_chars rounds as printf does, whatever locale the process has set.
  double percent = static_cast<double>(done) / total * 100;
  auto [end, error] = std::to_chars(text, text + sizeof text, percent, std::chars_format::fixed, 2);
  std::string result(text, end);
  result.replace(result.find('.'), 1, decimalSeparator);
  return result + "%";
}
