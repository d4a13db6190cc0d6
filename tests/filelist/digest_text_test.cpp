/*
 * Checks that TDigestText gives back any assigned text unchanged, over fourteen texts: short and
 * long, hex of either case or odd length, not hex, and with a NUL. The parameterised tests run
 * each text alone, then copy and move it over every other case's text. The plain tests cover empty
 * text and assignment from itself.
 */
#include "filelist/digest_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

struct TTextCase {
  const char* Label;
  std::string Text;
};

// Failure messages name a case by its label instead of dumping its text.
void PrintTo(const TTextCase& c, std::ostream* out) { *out << c.Label; }

// Short and long, packable and not: each form the record may choose.
const TTextCase TextCases[] = {
    {"md5_upper_hex", "900150983CD24FB0D6963F7D28E17F72"},
    {"sha256_upper_hex_fills_the_record", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD"},
    {"thirty_three_bytes_of_hex_in_a_block", "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD00"},
    {"sha512_upper_hex", std::string(64, 'F') + std::string(64, '0')},
    {"sha512_lower_hex_with_a_long_size", std::string(64, 'f') + std::string(64, '0')},
    {"longer_than_any_slot", std::string(300, 'z')},
    {"one_byte_of_hex", "0A"},
    {"lower_case_hex", "900150983cd24fb0d6963f7d28e17f72"},
    {"mixed_case_hex", "900150983Cd24FB0D6963F7D28E17F72"},
    {"odd_length_hex", "ABC"},
    {"placeholder", "---------------unreadable---------------"},
    {"thirty_two_characters", "not hex at all, and thirty-two!!"},
    {"with_a_nul", std::string("a\0b", 3)},
    {"one_character", "x"},
};

class DigestTextTest : public testing::TestWithParam<TTextCase> {};

// Whatever text goes in comes back byte for byte: lists are written from it.
TEST_P(DigestTextTest, GivesBackTheTextAsGiven) {
  const std::string& text = GetParam().Text;
  TDigestText digest;
  digest = text;
  EXPECT_EQ(digest.Text(), text);
  EXPECT_TRUE(digest == text);
  EXPECT_EQ(digest.size(), text.size());
  EXPECT_EQ(digest.front(), text.front());
  EXPECT_EQ(std::string(digest), text);
  std::string line = "F ";
  line += digest;
  EXPECT_EQ(line, "F " + text);
  EXPECT_EQ("> " + digest, "> " + text);
}

TEST_P(DigestTextTest, EqualsOnlyItsOwnText) {
  const std::string& text = GetParam().Text;
  TDigestText digest = text;
  std::string other = text;
  // Changes only the last character, to '1' if it was '0' and to '0' otherwise, so `other` always
  // differs at the same length.
  other.back() = other.back() == '0' ? '1' : '0';
  EXPECT_FALSE(digest == other);
  EXPECT_FALSE(digest == text.substr(1));
  EXPECT_FALSE(digest == text + "0");
}

// Copies and moves across every pair of forms, so storage is neither shared nor lost.
TEST_P(DigestTextTest, CopiesAndMovesOverAnyOtherForm) {
  const std::string& text = GetParam().Text;
  for (const TTextCase& before : TextCases) {
    TDigestText source = text;
    TDigestText copied = before.Text;
    copied = source;
    TDigestText moved = before.Text;
    moved = std::move(copied);
    EXPECT_EQ(moved.Text(), text) << "over " << before.Label;
    // The moved-from object must read as empty.
    EXPECT_TRUE(copied.empty());
    TDigestText constructed(moved);
    // Emptying the source after the copy was built shows that the copy owns its text.
    source = "";
    EXPECT_EQ(constructed.Text(), text);
    EXPECT_EQ(TDigestText(std::move(constructed)).Text(), text);
    EXPECT_TRUE(source.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, DigestTextTest, testing::ValuesIn(TextCases),
                         [](const testing::TestParamInfo<TTextCase>& info) { return info.param.Label; });

TEST(DigestTextEmptyTest, HoldsNothingAndReadsAsEmptyText) {
  TDigestText digest = "ABCD";
  digest = "";
  EXPECT_TRUE(digest.empty());
  EXPECT_EQ(digest.size(), 0u);
  EXPECT_TRUE(digest == "");
  EXPECT_FALSE(digest == "AB");
  digest = "ABCD";
  digest.clear();
  EXPECT_EQ(digest.Text(), "");
}

TEST(DigestTextEmptyTest, TakesItsOwnText) {
  TDigestText digest = "0123456789ABCDEF0123456789ABCDEF0123";
  // The new value comes from the object's own text, so assignment must take it before letting go
  // of the old.
  digest = digest.Text().substr(4, 6);
  EXPECT_EQ(digest.Text(), "456789");
  TDigestText& same = digest;
  // Assignment to itself through a reference must leave the text as it was.
  digest = same;
  EXPECT_EQ(digest.Text(), "456789");
}

}  // namespace
