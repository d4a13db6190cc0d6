#include "printable_name.h"

#include <gtest/gtest.h>

namespace {

struct TEscapeCase {
  std::string Name;
  std::string Printed;
  bool Marked;
};

TEST(PrintableName, EscapesWhatCouldForgeOrEraseALineAndNothingElse) {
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
       }) {
    EXPECT_EQ(PrintableName(c.Name), c.Printed);
    EXPECT_EQ(NeedsEscaping(c.Name), c.Marked) << c.Printed;
  }
}

}  // namespace
