#pragma once
// The text rules that both list formats share: how lines end, how hexadecimal
// and decimal fields read, and how names compare. Lists are byte strings in the
// system's 8-bit code page; only ASCII letters fold case.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// One line of a list, without its line break.
struct TListLine {
  std::string_view Text;
  bool EndsWithCrLf;  // false for a lone CR, a lone LF or the end of the text
};

// Cuts text into lines where it holds CR LF, a lone CR or a lone LF. A line break
// at the very end does not start another line.
class TLineCursor final {
 public:
  explicit TLineCursor(std::string_view text) : FRest(text) {}

  // False when the text is used up.
  bool Next(TListLine& line);
  // What has not been cut yet.
  std::string_view Rest() const { return FRest; }

 private:
  std::string_view FRest;
};

bool SameTextIgnoringCase(std::string_view a, std::string_view b);

// `text` with its ASCII letters in capitals, or in small letters; lists keep
// digests in capitals and most tools write them small.
std::string UpperText(std::string_view text);
std::string LowerText(std::string_view text);

// The pieces of `text` between its `separator`s, empty ones included; views into `text`.
std::vector<std::string_view> SplitText(std::string_view text, char separator);

namespace list_text_detail {
constexpr std::array<std::int8_t, 256> HexValues = [] {
  std::array<std::int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::int8_t>(i);
  for (int i = 0; i < 6; ++i) values['A' + i] = values['a' + i] = static_cast<std::int8_t>(10 + i);
  return values;
}();
}  // namespace list_text_detail

// 0..15, or -1 for a character that is no hexadecimal digit. Inline, since every
// size of a list passes through it character by character.
inline int HexDigitValue(char c) { return list_text_detail::HexValues[static_cast<unsigned char>(c)]; }

// True when every character is a hexadecimal digit, in either case.
bool IsHexText(std::string_view text);

// Fixed-width hexadecimal fields; std::nullopt unless every character is a digit.
std::optional<std::uint8_t> ParseHexByte(std::string_view digits);
std::optional<std::int64_t> ParseHex64(std::string_view digits);  // two's complement

// A decimal integer with an optional sign that fits 32 bits.
std::optional<std::int32_t> ParseDecimal(std::string_view text);

// Upper-case hexadecimal of `value`, `digits` wide, appended to `text`.
void AppendHex(std::string& text, std::uint64_t value, int digits);

// The text from position `from` (0-based) on; empty when the text is shorter.
std::string_view TextFrom(std::string_view text, std::size_t from);
