#include "hashlist/list_text.h"

#include <cstring>

bool TLineCursor::Next(TListLine& line) {
  if (FRest.empty()) return false;
  // memchr keeps the common case, lines ending in CR LF, to two fast scans.
  const char* begin = FRest.data();
  const char* end = begin + FRest.size();
  const char* lf = static_cast<const char*>(std::memchr(begin, '\n', FRest.size()));
  const char* stop = lf ? lf : end;
  const char* cr = static_cast<const char*>(std::memchr(begin, '\r', static_cast<std::size_t>(stop - begin)));
  std::size_t breakLength = 0;
  if (cr) {
    line.EndsWithCrLf = cr + 1 == lf;
    stop = cr;
    breakLength = line.EndsWithCrLf ? 2 : 1;
  } else {
    line.EndsWithCrLf = false;
    breakLength = lf ? 1 : 0;
  }
  line.Text = std::string_view(begin, static_cast<std::size_t>(stop - begin));
  FRest.remove_prefix(line.Text.size() + breakLength);
  return true;
}

bool SameTextIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

namespace {

std::optional<std::uint64_t> ParseHexDigits(std::string_view digits) {
  if (digits.empty() || digits.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace

std::optional<std::uint8_t> ParseHexByte(std::string_view digits) {
  if (digits.size() != 2) return std::nullopt;
  auto value = ParseHexDigits(digits);
  if (!value) return std::nullopt;
  return static_cast<std::uint8_t>(*value);
}

std::optional<std::int64_t> ParseHex64(std::string_view digits) {
  if (digits.size() != 16) return std::nullopt;
  auto value = ParseHexDigits(digits);
  if (!value) return std::nullopt;
  return static_cast<std::int64_t>(*value);
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (negative) value = -value;
  if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

void AppendHex(std::string& text, std::uint64_t value, int digits) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) text.push_back(Hex[(value >> shift) & 15]);
}

std::string_view TextFrom(std::string_view text, std::size_t from) {
  return from < text.size() ? text.substr(from) : std::string_view();
}
