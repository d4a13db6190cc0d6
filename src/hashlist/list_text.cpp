#include "hashlist/list_text.h"

#include <bit>
#include <cctype>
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

namespace {

// Eight characters at a time: a list of 100,000 entries holds millions of digest
// digits. Each byte's top bit says whether it lies in a range; the sums cannot
// carry into the next byte while every byte is below 0x80.
constexpr std::uint64_t EachByte(std::uint8_t value) { return 0x0101010101010101u * value; }

std::uint64_t BytesWithin(std::uint64_t bytes, std::uint8_t low, std::uint8_t high) {
  std::uint64_t atLeastLow = bytes + EachByte(0x80 - low);
  std::uint64_t aboveHigh = bytes + EachByte(0x7F - high);
  return atLeastLow & ~aboveHigh & EachByte(0x80);
}

bool IsHexWord(std::uint64_t bytes) {
  if (bytes & EachByte(0x80)) return false;
  std::uint64_t digits = BytesWithin(bytes, '0', '9');
  std::uint64_t letters = BytesWithin(bytes | EachByte(0x20), 'a', 'f');  // 0x20 turns only 'A'..'F' into 'a'..'f'
  return (digits | letters) == EachByte(0x80);
}

std::uint64_t LoadWord(const char* text) {
  std::uint64_t bytes;
  std::memcpy(&bytes, text, sizeof bytes);
  return bytes;
}

// The value of eight hexadecimal digits, the first most significant. The word is
// loaded little-endian, so the first digit is its lowest byte.
static_assert(std::endian::native == std::endian::little, "HexWordValue reads words little-endian");
std::uint32_t HexWordValue(std::uint64_t bytes) {
  // Digits keep their low nibble; letters ('A' 0x41, 'a' 0x61) have bit 6 and add 9.
  std::uint64_t values = (bytes & EachByte(0x0F)) + 9 * (bytes >> 6 & EachByte(0x01));
  // Each 16-bit lane k now holds digit 2k << 4 | digit 2k + 1 in its low byte.
  values = (values << 4 | values >> 8) & 0x00FF00FF00FF00FFu;
  return static_cast<std::uint32_t>((values & 0xFF) << 24 | (values >> 16 & 0xFF) << 16 | (values >> 32 & 0xFF) << 8 |
                                    (values >> 48 & 0xFF));
}

}  // namespace

std::string UpperText(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return upper;
}

std::string LowerText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.push_back(text);
  return pieces;
}

bool IsHexText(std::string_view text) {
  std::size_t at = 0;
  for (; at + 8 <= text.size(); at += 8) {
    if (!IsHexWord(LoadWord(text.data() + at))) return false;
  }
  for (; at < text.size(); ++at) {
    if (HexDigitValue(text[at]) < 0) return false;
  }
  return true;
}

std::optional<std::uint8_t> ParseHexByte(std::string_view digits) {
  if (digits.size() != 2) return std::nullopt;
  int high = HexDigitValue(digits[0]), low = HexDigitValue(digits[1]);
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<std::uint8_t>(high << 4 | low);
}

std::optional<std::int64_t> ParseHex64(std::string_view digits) {
  if (digits.size() != 16) return std::nullopt;
  std::uint64_t high = LoadWord(digits.data()), low = LoadWord(digits.data() + 8);
  if (!IsHexWord(high) || !IsHexWord(low)) return std::nullopt;
  return static_cast<std::int64_t>(std::uint64_t{HexWordValue(high)} << 32 | HexWordValue(low));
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
