#include "filelist/escaped_name.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TUtf8Case {
  std::string Name;
  std::string Escaped;  // with invalid UTF-8 escaped
};

TEST(EscapedName, KeepsValidUtf8AndEscapesEveryByteOfABrokenSequenceAndBidiControls) {
  for (const TUtf8Case& c : std::vector<TUtf8Case>{
           {"na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x93\xB7", "na\xC3\xAFve \xE2\x82\xAC \xF0\x9F\x93\xB7"},
           {"latin1 caf\xE9.txt", "latin1 caf\\xE9.txt"},
           {"cut \xE2\x82", "cut \\xE2\\x82"},                       // a sequence the name ends inside
           {"lone \x80", "lone \\x80"},                              // a continuation byte without a lead
           {"overlong \xC0\xAF", "overlong \\xC0\\xAF"},             // "/" in two bytes
           {"surrogate \xED\xA0\x80", "surrogate \\xED\\xA0\\x80"},  // not a code point
           {"beyond \xF4\x90\x80\x80", "beyond \\xF4\\x90\\x80\\x80"},
           {"back\\slash\tand \xFF", "back\\\\slash\\tand \\xFF"},
           {"\xE2\x80\xAEtxt.exe", "\\xE2\\x80\\xAEtxt.exe"},  // a right-to-left override
           {"\xE2\x81\xA6isolate", "\\xE2\\x81\\xA6isolate"},
       }) {
    EXPECT_EQ(EscapedName(c.Name, neUtf8Text), c.Escaped);
    EXPECT_EQ(EscapedName(c.Name, neTerminal), c.Escaped) << "a terminal gets no byte a report would not";
  }
  // C1 controls act on a terminal; a report keeps the character.
  EXPECT_EQ(EscapedName("\xC2\x9B", neTerminal), "\\xC2\\x9B");
  EXPECT_EQ(EscapedName("\xC2\x9B", neUtf8Text), "\xC2\x9B");
}

}  // namespace
