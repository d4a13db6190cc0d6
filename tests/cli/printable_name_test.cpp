#include "printable_name.h"

#include <gtest/gtest.h>

namespace {

struct TEscapeCase {
  std::string Name;
  std::string Printed;
  bool Marked;
};

TEST(PrintableName, EscapesWhatCouldForgeEraseOrReorderALineAndNothingElse) {
  for (const TEscapeCase& c : std::vector<TEscapeCase>{
           {"plain name.txt", "plain name.txt", false},
           {"na\xC3\xAFve", "na\xC3\xAFve", false},  // UTF-8 prints as it is
           {"two\nlines", "two\\nlines", true},
           {"back\rover", "back\\rover", true},
           {"C:\\dir", "C:\\\\dir", true},
           {"\x1b[2Kerased", "\\x1B[2Kerased", true},
           {"tab\there", "tab\\there", true},
           {std::string("nul\0byte", 8), "nul\\x00byte", true},
           {"del\x7f", "del\\x7F", true},
           // C1 controls: CSI (U+009B) in UTF-8 and as the one byte an 8-bit terminal takes for it.
           {"\xC2\x9B[2Kerased", "\\xC2\\x9B[2Kerased", true},
           {"\x9B[2Kerased", "\\x9B[2Kerased", true},
           {"nel\xC2\x85", "nel\\xC2\\x85", true},
           // Continuation bytes of that range inside a character are no controls.
           {"\xE2\x82\xAC and \xF0\x9F\x98\x80", "\xE2\x82\xAC and \xF0\x9F\x98\x80", false},
           {"\xC2\xA0nbsp", "\xC2\xA0nbsp", false},
           // Bytes that are no UTF-8 would print as whatever the terminal makes of them.
           {"caf\xE9", "caf\\xE9", true},
           {"\xFF\xFE", "\\xFF\\xFE", true},
           {"\xC1\x9B", "\\xC1\\x9B", true},  // an overlong form is no character
           {"\xF8\x9B[2K", "\\xF8\\x9B[2K", true},
           {"\xED\xA0\x80 surrogate", "\\xED\\xA0\\x80 surrogate", true},
           // Bidirectional controls would show "exe.txt" as "txt.exe".
           {"\xE2\x80\xAEtxt.exe", "\\xE2\\x80\\xAEtxt.exe", true},
           {"a\xE2\x81\xA7" "b\xE2\x81\xA9", "a\\xE2\\x81\\xA7" "b\\xE2\\x81\\xA9", true},
           {"\xE2\x80\x8F\xD8\x9C", "\\xE2\\x80\\x8F\\xD8\\x9C", true},
           {"\xE2\x80\xAF\xE2\x81\xA5", "\xE2\x80\xAF\xE2\x81\xA5", false},  // their neighbours are no controls
       }) {
    EXPECT_EQ(PrintableName(c.Name), c.Printed);
    EXPECT_EQ(NeedsEscaping(c.Name), c.Marked) << c.Printed;
  }
}

}  // namespace
