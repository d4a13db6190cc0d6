/*
 * Tests the text helpers that parse list bodies: TLineCursor's line splitting, the joined digest
 * over those lines, and the hex and decimal parsers. Cut renders each line in brackets and marks
 * the ones that ended in CR LF, so a whole split can be compared as one string.
 */
#include "hashlist/list_text.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>

#include "hashlist/joined_digest.h"
#include "list_fixture.h"

namespace {

std::string Cut(std::string_view text) {
  std::string lines;
  TLineCursor cursor(text);
  TListLine line;
  while (cursor.Next(line)) {
    lines += '[';
    lines += line.Text;
    // A final line with no break shows the same as one ended by a lone CR or LF.
    lines += line.EndsWithCrLf ? "]crlf " : "] ";
  }
  return lines;
}

TEST(LineCursor, EndsLinesAtCrLfLoneCrAndLoneLf) {
  EXPECT_EQ(Cut(""), "");
  EXPECT_EQ(Cut("a"), "[a] ");
  EXPECT_EQ(Cut("a\r\n"), "[a]crlf ");
  EXPECT_EQ(Cut("a\r\n\r\n"), "[a]crlf []crlf ");
  EXPECT_EQ(Cut("a\r\nb\nc\rd"), "[a]crlf [b] [c] [d] ");
  // Here the first CR ends an empty line alone because the next byte is another CR, CR LF ends the
  // second line, and the lone LF and CR end one more each. A text ending in a break yields no
  // extra empty line.
  EXPECT_EQ(Cut("\r\r\n\n\r"), "[] []crlf [] [] ");
  EXPECT_EQ(Cut("\n\r"), "[] [] ");
}

TEST(JoinedDigest, IsTheDigestOfTheLinesJoinedWithCrLf) {
  // Whatever breaks the lines, each line is digested followed by CR LF, so all five spellings give
  // the digest of the CR LF form. A last line with no break still gets one.
  for (std::string_view text : {"a\r\nbc\r\n", "a\nbc\n", "a\rbc", "a\r\nbc\n", "a\nbc\r\n"}) {
    TJoinedDigest digest;
    TLineCursor cursor(text);
    TListLine line;
    while (cursor.Next(line)) digest.Add(line);
    EXPECT_EQ(digest.Finish(), Md5Text("a\r\nbc\r\n")) << text;
  }
}

// The test runs eight characters at a time, so every byte value is tried at
// every place of a word, and in the tail that does not fill one.
TEST(IsHexText, AgreesWithTheCharacterClassForEveryByteAtEveryPlace) {
  for (int byte = 0; byte < 256; ++byte) {
    bool hex = std::isxdigit(byte) != 0;
    // Lengths 8 and 19 give one whole word, and two words plus a three-byte tail.
    for (std::size_t length : {std::size_t{8}, std::size_t{19}}) {
      for (std::size_t at = 0; at < length; ++at) {
        std::string text(length, 'a');
        text[at] = static_cast<char>(byte);
        ASSERT_EQ(IsHexText(text), hex) << "byte " << byte << " at " << at << " of " << length;
      }
    }
  }
  // Empty text counts as hex.
  EXPECT_TRUE(IsHexText(""));
}

TEST(ParseHex64, ReadsWhatAppendHexWritesInEitherCase) {
  std::uint64_t value = 0x0123456789ABCDEFu;
  for (int i = 0; i < 1000; ++i) {
    // A fixed linear congruential step gives 1000 reproducible 64-bit values without a random
    // seed.
    value = value * 6364136223846793005u + 1442695040888963407u;
    std::string digits;
    AppendHex(digits, value, 16);
    // The 64 bits come back as a signed value, so values with the top bit set are negative; all F
    // digits read as -1.
    ASSERT_EQ(ParseHex64(digits), static_cast<std::int64_t>(value)) << digits;
    for (char& c : digits) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_EQ(ParseHex64(digits), static_cast<std::int64_t>(value)) << digits;
  }
  EXPECT_EQ(ParseHex64("FFFFFFFFFFFFFFFF"), -1);
  EXPECT_EQ(ParseHex64("0000000140000007"), 0x140000007);
  // Exactly 16 hex digits are required. Fifteen or seventeen digits, a G at either end, a space or
  // a high byte all give nullopt.
  for (std::string_view bad : {"000000000000000", "00000000000000000", "000000000000000G", "G000000000000000",
                               "0000000 00000000", "000000000000000\xb0"}) {
    EXPECT_EQ(ParseHex64(bad), std::nullopt) << bad;
  }
}

TEST(ParseHexByte, ReadsTwoDigitsOnly) {
  EXPECT_EQ(ParseHexByte("00"), 0);
  EXPECT_EQ(ParseHexByte("ff"), 255);
  EXPECT_EQ(ParseHexByte("1A"), 26);
  EXPECT_EQ(ParseHexByte("1"), std::nullopt);
  EXPECT_EQ(ParseHexByte("100"), std::nullopt);
  EXPECT_EQ(ParseHexByte("1 "), std::nullopt);
}

// The full 32-bit signed range is accepted with an optional sign. The minimum is written as
// -2147483647 - 1 because the literal 2147483648 alone does not fit an int.
TEST(ParseDecimal, TakesSignedIntegersThatFit32Bits) {
  EXPECT_EQ(ParseDecimal("0"), 0);
  EXPECT_EQ(ParseDecimal("2147483647"), 2147483647);
  EXPECT_EQ(ParseDecimal("-2147483648"), -2147483647 - 1);
  EXPECT_EQ(ParseDecimal("+12"), 12);
  // Empty text, a lone sign, values past the range, surrounding spaces, trailing letters and a hex
  // prefix all give nullopt.
  for (std::string_view bad : {"", "-", "2147483648", "99999999999", " 1", "1 ", "1x", "0x10"}) {
    EXPECT_EQ(ParseDecimal(bad), std::nullopt) << bad;
  }
}

}  // namespace
