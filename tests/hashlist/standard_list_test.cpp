// Reading coreutils and BSD tag checksum lists: the line forms, escaped names,
// how the algorithm is decided, and the lines that cannot be used.

#include "hashlist/standard_list.h"

#include <gtest/gtest.h>

#include "hashlist/standard_algo.h"
#include "hashlist/standard_list_export.h"

namespace {

// Runs of one hex letter; the lengths 32, 40, 64 and 128 are all the parser has to tell algorithms
// apart when no tag or name decides.
const std::string Md5(32, 'a');
const std::string Sha1(40, 'b');
const std::string Sha256(64, 'c');
const std::string Sha512(128, 'd');

std::vector<std::string> Names(const TStandardList& list) {
  std::vector<std::string> names;
  for (const TStandardEntry& e : list.Entries) names.push_back(e.Name);
  return names;
}

// Flattens each problem to its line number, M for Malformed or U for any other kind, and its text,
// so one string comparison checks order, numbering and wording.
std::string Problems(const TStandardList& list) {
  std::string text;
  for (const TStandardLineProblem& p : list.Problems) {
    text += std::to_string(p.Line) + (p.Kind == TStandardLineProblem::Malformed ? " M " : " U ") + p.Text + "\n";
  }
  return text;
}

TEST(StandardList, ReadsBothCoreutilsFormsWithCommentsBlankLinesAndCrLf) {
  TStandardList list = ParseStandardList(
      "# made by sha256sum\n\n   \n" + Sha256 + "  a.txt\r\n" + Sha256 + " *sub/b c.txt\n  " + Sha256 + "  ./d\n",
      "list.txt", laUnknown);
  EXPECT_EQ(list.Algo, laSHA256);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.txt", "sub/b c.txt", "d"}));
  EXPECT_EQ(list.Entries[0].Line, 4u);
  EXPECT_EQ(list.Entries[0].Digest, std::string(64, 'C')) << "digests are kept in capitals, as the window's";
  EXPECT_EQ(Problems(list), "");
}

TEST(StandardList, ReadsBsdTagsAsCoreutilsAndRhashWriteThem) {
  // The name runs up to the last ") = ", so "odd) = name" survives whole. Extra spaces before the
  // parenthesis and a lower-case hyphenated tag are accepted too.
  TStandardList list = ParseStandardList("SHA256 (a.txt) = " + Sha256 + "\nSHA256  (padded) = " + Sha256 +
                                             "\nSHA256 (odd) = name) = " + Sha256 + "\nsha-256 (lower) = " + Sha256,
                                         "anything", laUnknown);
  EXPECT_EQ(list.Algo, laSHA256);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a.txt", "padded", "odd) = name", "lower"}));
  EXPECT_EQ(Problems(list), "");
}

TEST(StandardList, UnescapesNamesOfEscapedLinesOnly) {
  TStandardList list = ParseStandardList("\\" + Sha1 + "  a\\\\b\n\\" + Sha1 + "  n\\nl\n\\" + Sha1 + " *c\\rr\n" +
                                             Sha1 + "  raw\\n\n\\SHA1 (t\\\\g) = " + Sha1 + "\n\\" + Sha1 +
                                             "  bad\\q\n\\" + Sha1 + "  trailing\\\n\\" + Sha1 +
                                             "  caf\\xE9\\tx\\xe2\\x80\\xAE\n\\" + Sha1 + "  cut\\xE\n",
                                         "SHA1SUMS", laUnknown);
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"a\\b", "n\nl", "c\rr", "raw\\n", "t\\g", "caf\xE9\tx\xE2\x80\xAE"}));
  EXPECT_EQ(Problems(list),
            "6 M improperly formatted: unknown escape in the file name\n"
            "7 M improperly formatted: unknown escape in the file name\n"
            "9 M improperly formatted: unknown escape in the file name\n");
}

// "a//b/./c" is normalised to "a/b/c". Absolute names, climbing names and "." are refusals of kind
// U. Garbage, a digest without a name, 31 digits and a single-space separator are malformed.
TEST(StandardList, RefusesNamesThatLeaveTheListsFolderAndCountsMalformedLines) {
  TStandardList list = ParseStandardList(Md5 + "  /etc/passwd\n" + Md5 + "  ../up\n" + Md5 + "  a/../../up\n" + Md5 +
                                             "  a//b/./c\n" + "garbage\n" + Md5 + "\n" + Md5 + "  .\n" + Md5.substr(1) +
                                             "  short\n" + Md5 + " single-space\n" + Md5 + "  ok\n",
                                         "x.md5", laUnknown);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a/b/c", "ok"}));
  EXPECT_EQ(Problems(list),
            "1 U refused: the file name is absolute; names are relative to the list's folder\n"
            "2 U refused: the file name climbs out of the list's folder\n"
            "3 U refused: the file name climbs out of the list's folder\n"
            "5 M improperly formatted checksum line\n"
            "6 M improperly formatted checksum line\n"
            "7 U refused: the file name names the list's folder itself\n"
            "8 M improperly formatted checksum line\n"
            "9 M improperly formatted checksum line\n");
}

// The first usable line fixes MD5. The SHA1 tag, the untagged 64-digit line and the unknown tag
// are skipped with their line numbers, while the later untagged MD5 line at 5 is kept.
TEST(StandardList, LinesOfAnotherAlgorithmAreNotChecked) {
  TStandardList list = ParseStandardList("MD5 (a) = " + Md5 + "\nSHA1 (b) = " + Sha1 + "\n" + Sha256 +
                                             "  c\nSHA3-256 (d) = " + Sha256 + "\n" + Md5 + "  e\n",
                                         "sums", laUnknown);
  EXPECT_EQ(list.Algo, laMD5);
  EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "e"}));
  EXPECT_EQ(Problems(list),
            "2 U not checked: a SHA1 line in a MD5 list\n"
            "3 U not checked: a digest of 64 hexadecimal digits in a MD5 list\n"
            "4 U not checked: 'SHA3-256' is no algorithm this program has\n");
}

struct TAlgoCase {
  std::string Digest;
  const char* FileName;
  TListAlgo Given;
  // The given algorithm, when not laUnknown, overrides the file name; only 40 and 128 digits stay
  // ambiguous without it.
  TListAlgo Expected;  // laUnknown: the list is refused as ambiguous
};

// With 32 or 64 digits the length alone picks MD5 or SHA256, unless a name or given algorithm of
// the same length says otherwise. A name for another length, like list.sha256 over 32 digits, is
// ignored.
TEST(StandardList, DigestLengthAndFileNameChooseTheAlgorithmOnlyWhereUnambiguous) {
  for (const TAlgoCase& c : {
           TAlgoCase{Md5, "list.txt", laUnknown, laMD5},
           {Md5, "list.sha256", laUnknown, laMD5},  // a name of another length says nothing
           {Sha1, "list.txt", laUnknown, laUnknown},
           {Sha1, "SHA1SUMS", laUnknown, laSHA1},
           {Sha1, "list.sha1sum", laUnknown, laSHA1},
           {Sha1, "list.rmd160", laUnknown, laRipeMD160},
           {Sha1, "list.RIPEMD-160", laUnknown, laRipeMD160},
           {Sha1, "list.txt", laRipeMD160, laRipeMD160},
           {Sha256, "list.txt", laUnknown, laSHA256},
           {Sha256, "list.keccak256", laUnknown, laKeccak256},
           {Sha256, "list", laKeccak256, laKeccak256},
           {Sha512, "list.txt", laUnknown, laUnknown},
           {Sha512, "SHA512SUMS", laUnknown, laSHA512},
           {Sha512, "tree.whirlpool", laUnknown, laWhirlpool},
           {Sha256, "photos.b3", laUnknown, laBLAKE3},
           {Sha256, "B3SUMS", laUnknown, laBLAKE3},
           {Sha256, "list", laBLAKE3, laBLAKE3},
           {Md5, "photos.xxh128", laUnknown, laXXH3_128},
           {Md5, "XXH128SUMS", laUnknown, laXXH3_128},
           {Md5, "list", laXXH3_128, laXXH3_128},
       }) {
    std::string text = c.Digest + "  file\n";
    if (c.Expected == laUnknown) {
      EXPECT_THROW(ParseStandardList(text, c.FileName, c.Given), TStandardListError) << c.FileName;
    } else {
      EXPECT_EQ(ParseStandardList(text, c.FileName, c.Given).Algo, c.Expected) << c.FileName;
    }
  }
}

TEST(StandardList, TheAmbiguityErrorNamesTheLineAndTheWayOut) {
  try {
    ParseStandardList("# list\n" + Sha1 + "  a\n", "list.txt", laUnknown);
    FAIL();
  } catch (const TStandardListError& error) {
    EXPECT_STREQ(error.what(),
                 "line 2: a digest of 40 hexadecimal digits may be SHA1 or RMD160; give the algorithm with -a, or "
                 "name the list after it (such as list.sha1)");
  }
}

// b3sum and xxhsum --tag lines, and a 64-digit untagged BLAKE3 line, which
// without a name saying so still reads as SHA-256.
TEST(StandardList, ReadsTheNewDigestsByTagOrByName) {
  EXPECT_EQ(ParseStandardList("BLAKE3 (a) = " + Sha256 + "\n", "list", laUnknown).Algo, laBLAKE3);
  EXPECT_EQ(ParseStandardList("XXH128 (a) = " + Md5 + "\n", "list", laUnknown).Algo, laXXH3_128);
  EXPECT_EQ(ParseStandardList(Sha256 + "  a\n", "list", laUnknown).Algo, laSHA256);
  EXPECT_EQ(ParseStandardList(Md5 + "  a\n", "list", laUnknown).Algo, laMD5);
  // The XXH128 tag fixes the algorithm, so a later MD5 line of the same 32-digit length is still
  // refused as another algorithm.
  TStandardList mixed = ParseStandardList("XXH128 (a) = " + Md5 + "\nMD5 (b) = " + Md5 + "\n", "list", laUnknown);
  EXPECT_EQ(Names(mixed), std::vector<std::string>{"a"});
  EXPECT_EQ(Problems(mixed), "2 U not checked: a MD5 line in a XXH128 list\n");
}

// An empty list, comments only, garbage, only refused names and only an unknown tag each throw
// instead of returning an empty list.
TEST(StandardList, AListWithoutACheckableLineIsRefused) {
  for (std::string text : {std::string(""), std::string("# nothing\n\n"), std::string("hello world\n"),
                           Md5 + "  ../a\n", "BLAKE2b (a) = " + Md5 + "\n"}) {
    EXPECT_THROW(ParseStandardList(text, "list", laUnknown), TStandardListError) << text;
  }
}

// Writes each name with StandardListLine in both formats and parses it back. Backslashes, line
// breaks, ") = (", a literal "\\n" and a leading " *" must all survive the round trip unchanged.
TEST(StandardListLine, EveryNameReadsBackAsItWasWritten) {
  for (TStandardFormat format : {TStandardFormat::Sum, TStandardFormat::Bsd}) {
    for (std::string name : {"plain.txt", "sub/dir/a b", "back\\slash", "line\nbreak", "carriage\rreturn",
                             "odd) = (name", "\\n", " *star"}) {
      std::string line = StandardListLine(format, laSHA1, std::string(40, 'E'), name);
      TStandardList list = ParseStandardList(line + "\n", "list.sha1", laUnknown);
      ASSERT_EQ(list.Entries.size(), 1u) << line;
      EXPECT_EQ(list.Entries[0].Name, name) << line;
      EXPECT_EQ(list.Entries[0].Digest, std::string(40, 'E'));
      EXPECT_EQ(list.Algo, laSHA1);
    }
  }
  // A name with a backslash makes the line escaped. Digests are written in lower case, and
  // RipeMD160 and XXH3_128 are written under the tags RMD160 and XXH128.
  EXPECT_EQ(StandardListLine(TStandardFormat::Sum, laMD5, Md5, "a\\b"), "\\" + Md5 + "  a\\\\b");
  EXPECT_EQ(StandardListLine(TStandardFormat::Bsd, laRipeMD160, "AB", "x"), "RMD160 (x) = ab");
  EXPECT_EQ(StandardListLine(TStandardFormat::Bsd, laBLAKE3, "AB", "x"), "BLAKE3 (x) = ab");
  EXPECT_EQ(StandardListLine(TStandardFormat::Bsd, laXXH3_128, "AB", "x"), "XXH128 (x) = ab");
}

// Tag lookup ignores case and takes an optional hyphen. A file name decides only through its
// extension or a known whole name such as MD5SUMS. The loop checks that each algorithm's written
// tag reads back to the same algorithm.
TEST(StandardAlgo, TagsAndFileNames) {
  EXPECT_EQ(StandardAlgoOfTag("RMD160"), laRipeMD160);
  EXPECT_EQ(StandardAlgoOfTag("ripemd-160"), laRipeMD160);
  EXPECT_EQ(StandardAlgoOfTag("SHA384"), laUnknown);
  EXPECT_EQ(StandardAlgoOfFileName("MD5SUMS"), laMD5);
  EXPECT_EQ(StandardAlgoOfFileName("photos.Whirlpool"), laWhirlpool);
  EXPECT_EQ(StandardAlgoOfFileName("checksum"), laUnknown);
  EXPECT_EQ(StandardAlgoOfFileName("sha256.txt"), laUnknown) << "only the extension names the algorithm";
  EXPECT_EQ(StandardAlgoOfTag("XXH3-128"), laXXH3_128);
  EXPECT_EQ(StandardAlgoOfFileName("photos.xxh128"), laXXH3_128);
  EXPECT_EQ(StandardAlgoOfFileName("photos.b3"), laBLAKE3);
  for (TListAlgo code :
       {laMD5, laSHA1, laSHA256, laSHA512, laRipeMD160, laWhirlpool, laKeccak256, laBLAKE3, laXXH3_128}) {
    EXPECT_EQ(StandardAlgoOfTag(StandardTagOf(code)), code);
  }
}

}  // namespace
