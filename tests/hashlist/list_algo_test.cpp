/*
 * Checks the helpers the hash list layer builds on: mapping header algorithm names to codes, the
 * hex text length of each loadable digest, the placeholder written for unreadable files, the
 * header ident lines, and the name and path rules that keep list entries inside their folder. Each
 * test calls one helper with fixed inputs and compares the result, and none of them touches the
 * disk.
 */
#include "hashlist/list_algo.h"

#include <gtest/gtest.h>

#include "filelist/assertion.h"
#include "hashlist/list_ident.h"
#include "hashlist/list_paths.h"

namespace {

// Only exact names match, and letter case is ignored. A leading or trailing space, a dash the
// table lacks, or a bare family name such as "Haval" without its variant all give laUnknown.
TEST(ListAlgoOfName, MatchesWholeNamesInAnyCase) {
  struct TCase {
    const char* Name;
    TListAlgo Code;
  };
  for (const TCase& c : {
           TCase{"MD5", laMD5},
           {"md5", laMD5},
           {"Tiger", laTiger},
           {"WHIRLPOOL", laWhirlpool},
           {"Haval (256bit, 5 passes)", laHaval},
           {"keccak256", laKeccak256},
           {"ripemd-160", laRipeMD160},
           {"RIPEMD160", laRipeMD160},
           {"SHA1", laSHA1},
           {"SHA384", laSHA384},
           {"sha256", laSHA256},
           {"SHA512", laSHA512},
           {"blake3", laBLAKE3},
           {"XXH3-128", laXXH3_128},
           {"xxh3-128", laXXH3_128},
           {"XXH128", laUnknown},
           {"SHA-256", laUnknown},
           {" MD5", laUnknown},
           {"MD5 ", laUnknown},
           {"Haval", laUnknown},
           {"", laUnknown},
       }) {
    // The name is quoted in the failure message so leading and trailing spaces stay visible.
    EXPECT_EQ(ListAlgoOfName(c.Name), c.Code) << '"' << c.Name << '"';
  }
}

// Each length is two hex characters per digest byte, so MD5's 16 bytes give 32 and SHA-512's 64
// bytes give 128.
TEST(DigestTextLength, GivesTheTextLengthOfEveryLoadableAlgorithm) {
  EXPECT_EQ(DigestTextLength(laMD5), 32);
  EXPECT_EQ(DigestTextLength(laRipeMD160), 40);
  EXPECT_EQ(DigestTextLength(laSHA1), 40);
  EXPECT_EQ(DigestTextLength(laKeccak256), 64);
  EXPECT_EQ(DigestTextLength(laSHA256), 64);
  EXPECT_EQ(DigestTextLength(laWhirlpool), 128);
  EXPECT_EQ(DigestTextLength(laSHA512), 128);
  EXPECT_EQ(DigestTextLength(laBLAKE3), 64);
  EXPECT_EQ(DigestTextLength(laXXH3_128), 32);
}

// Codes that are named but not loadable, laUnknown and two codes built from raw integers all raise
// the same assertion, whose message is made from its unit and line. The test fails if any call
// returns instead of throwing.
TEST(DigestTextLength, AnyOtherCodeIsAnAssertionFailure) {
  for (TListAlgo code : {laUnknown, laTiger, laHaval, laSHA384, TListAlgo{14}, TListAlgo{255}}) {
    try {
      DigestTextLength(code);
      ADD_FAILURE() << "no assertion for " << int(code);
    } catch (const TAssertionFailure& failure) {
      EXPECT_EQ(failure.Unit(), "Unit2");
      EXPECT_EQ(failure.Line(), 582);
      EXPECT_STREQ(failure.what(), "Assertion failure (Unit2, line 582)");
    }
  }
}

// The word "unreadable" sits between equal runs of dashes so the placeholder fills a digest's text
// width. For MD5, 32 minus the 10 letters leaves 22 dashes, 11 on each side; for SHA-1, 40 leaves
// 15 on each side.
TEST(UnreadablePlaceholder, IsAsLongAsADigestText) {
  EXPECT_EQ(UnreadablePlaceholder(laMD5), "-----------unreadable-----------");
  EXPECT_EQ(UnreadablePlaceholder(laSHA1), std::string(15, '-') + "unreadable" + std::string(15, '-'));
  EXPECT_EQ(UnreadablePlaceholder(laSHA256), std::string(27, '-') + "unreadable" + std::string(27, '-'));
  EXPECT_EQ(UnreadablePlaceholder(laSHA512), std::string(59, '-') + "unreadable" + std::string(59, '-'));
}

// A stored digest must have exactly the given length and be all hex digits, or equal the
// placeholder exactly. A digit short, a G, a placeholder with its word shifted by one dash, and
// empty text are all refused.
TEST(IsStoredDigestText, TakesHexOfEitherCaseOrThePlaceholder) {
  EXPECT_TRUE(IsStoredDigestText("0CC175B9C0F1B6A831C399E269772661", 32));
  EXPECT_TRUE(IsStoredDigestText("0cc175b9c0f1b6a831c399e269772661", 32));
  EXPECT_TRUE(IsStoredDigestText(UnreadablePlaceholder(laMD5), 32));
  EXPECT_FALSE(IsStoredDigestText("0CC175B9C0F1B6A831C399E26977266", 32));
  EXPECT_FALSE(IsStoredDigestText("0CC175B9C0F1B6A831C399E26977266G", 32));
  EXPECT_FALSE(IsStoredDigestText("----------unreadable------------", 32));
  EXPECT_FALSE(IsStoredDigestText("", 32));
}

// The ident lines have fixed widths, so the tests pin their sizes and the fixed text at known
// offsets rather than the whole line.
TEST(IdentLines, HaveTheirFixedWidths) {
  EXPECT_EQ(FohIdentLine().size(), 40u);
  EXPECT_TRUE(FohIdentLine().starts_with("version 2.0 (Email: "));
  EXPECT_TRUE(FohIdentLine().ends_with(")"));
  EXPECT_EQ(HshIdentLine().size(), 48u);
  EXPECT_EQ(HshIdentLine().substr(8, 18), " v1.0.7.3 (Email: ");
  EXPECT_TRUE(HshIdentLine().ends_with(")"));
}

// Only the forward slash delimits. A trailing slash yields an empty last name.
TEST(LastPathName, TakesTheTextAfterTheLastDelimiter) {
  EXPECT_EQ(LastPathName("/home/ann/photos"), "photos");
  EXPECT_EQ(LastPathName("photos"), "photos");
  EXPECT_EQ(LastPathName("/home/ann/"), "");
  EXPECT_EQ(LastPathName("a\\b"), "a\\b");  // a backslash is part of a name here
}

// Leading dashes, spaces, dots other than a lone . or .., backslashes and high bytes are all
// accepted. Empty names, . and .., any slash, and CR, LF or NUL are refused.
TEST(IsListableName, RefusesNamesThatLeaveTheirFolderOrBreakALine) {
  for (std::string_view name : {"a", "a\\b", "-x", " spaced ", "...", ".hidden", "\xff\xfe"}) {
    EXPECT_TRUE(IsListableName(name)) << name;
  }
  using namespace std::string_view_literals;
  // The sv literals keep the NUL inside "a\0b". A plain char pointer would end the view at that
  // byte.
  for (std::string_view name : {""sv, "."sv, ".."sv, "a/b"sv, "/"sv, "a\rb"sv, "a\nb"sv, "a\0b"sv}) {
    EXPECT_FALSE(IsListableName(name)) << name;
  }
}

// The folder is the list path with its last name removed. Repeated slashes collapse, and a list at
// the root gives "/" rather than empty text.
TEST(ListFolderOf, IsTheFolderThatHoldsTheList) {
  EXPECT_EQ(ListFolderOf("/e/copy/photos/photos.foh"), "/e/copy/photos");
  EXPECT_EQ(ListFolderOf("/filesystem.foh"), "/");
  EXPECT_EQ(ListFolderOf("//e//photos.foh"), "/e");
}

}  // namespace
