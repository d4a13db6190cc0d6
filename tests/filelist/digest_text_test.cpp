#include "filelist/digest_text.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

// Whatever text goes in comes back byte for byte: lists are written from it.
TEST(DigestTextTest, KeepsEveryTextAsGiven) {
  const std::string texts[] = {"900150983CD24FB0D6963F7D28E17F72", "900150983cd24fb0d6963f7d28e17f72",
                               "---------------unreadable---------------", std::string("a\0b", 3), "x"};
  for (const std::string& text : texts) {
    TDigestText digest;
    digest = text;
    EXPECT_EQ(digest, text);
    EXPECT_EQ(digest.size(), text.size());
    EXPECT_EQ(std::string(digest), text);
    TDigestText copy = digest;
    TDigestText moved = std::move(copy);
    EXPECT_EQ(moved, text);
    EXPECT_TRUE(copy.empty());
  }
}

TEST(DigestTextTest, EmptyHoldsNothingAndReadsAsEmptyText) {
  TDigestText digest = "ABCD";
  digest = "";
  EXPECT_TRUE(digest.empty());
  EXPECT_EQ(digest.size(), 0u);
  EXPECT_EQ(digest, "");
  digest = "ABCD";
  digest.clear();
  EXPECT_EQ(std::string_view(digest), "");
}

TEST(DigestTextTest, TakesAPartOfItself) {
  TDigestText digest = "0123456789ABCDEF";
  digest = std::string_view(digest).substr(4, 6);
  EXPECT_EQ(digest, "456789");
  digest = digest;
  EXPECT_EQ(digest, "456789");
}

}  // namespace
