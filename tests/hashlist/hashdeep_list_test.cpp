// Reading hashdeep's audit files: the column chosen, relative and absolute
// names, names with commas, and the rows that cannot be used.

#include "hashlist/hashdeep_list.h"

#include <gtest/gtest.h>

#include "hashlist/standard_algo.h"

namespace {

// hashdeep 4.4's own output: `hashdeep -c md5,sha256 -l -r dir` run in /tmp/hd.
constexpr std::string_view HashdeepRelative =
    "%%%% HASHDEEP-1.0\n"
    "%%%% size,md5,sha256,filename\n"
    "## Invoked from: /tmp/hd\n"
    "## # hashdeep -c md5,sha256 -l -r dir\n"
    "## \n"
    "0,d41d8cd98f00b204e9800998ecf8427e,e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855,dir/empty\n"
    "6,591785b794601e212b260e25925636fd,e258d248fda94c63753607f7c4494ee0fcbe92f1a76bfdac795c9d84101eb317,dir/sub/b "
    "c.txt\n"
    "6,b1946ac92492d2347c6235b4d2611184,5891b5b522d5df086d0ff0b110fbd9d21bb4fc7163af34d08286a2e846f6be03,dir/a.txt\n";

// `hashdeep -c sha1 -r dir` in /tmp/hd2: hashdeep's default of full names; the
// last row is added by hand.
constexpr std::string_view HashdeepAbsolute =
    "%%%% HASHDEEP-1.0\n"
    "%%%% size,sha1,filename\n"
    "## Invoked from: /tmp/hd2\n"
    "## # hashdeep -c sha1 -r dir\n"
    "## \n"
    "5,7c211433f02071597741e6ff5a8ea34789abbf43,/tmp/hd2/dir/a,b.txt\n"
    "6,f572d396fae9206628714fb2ce00f72e94f2258f,/tmp/hd2/dir/a.txt\n"
    "6,f572d396fae9206628714fb2ce00f72e94f2258f,relative/among/absolute\n";

// Given is the algorithm asked for, and Algo the one the reader should settle on. Base stays empty
// for names relative to the list's folder and becomes "/" for full names.
struct THashdeepCase {
  std::string_view Name;
  std::string_view Text;
  TListAlgo Given;
  TListAlgo Algo;
  std::string Base;
  std::string Entries;  // "name=DIGEST-start" per entry, one a line
  std::string Problems;
};

void PrintTo(const THashdeepCase& c, std::ostream* os) { *os << c.Name; }

// The first 8 digest characters are enough to tell which column was read; they are compared in
// uppercase, whatever case the audit file used.
std::string EntriesOf(const TStandardList& list) {
  std::string text;
  for (const TStandardEntry& e : list.Entries) text += e.Name + "=" + e.Digest.substr(0, 8) + "\n";
  return text;
}

// Line numbers count every line of the text, headers included: in the cut-short case, rows 4 to 6
// follow two header lines and one good row.
std::string ProblemsOf(const TStandardList& list) {
  std::string text;
  for (const TStandardLineProblem& p : list.Problems) text += std::to_string(p.Line) + " " + p.Text + "\n";
  return text;
}

class HashdeepList : public testing::TestWithParam<THashdeepCase> {};

// Each case must first be recognised as hashdeep text before it is parsed under the file name
// "audit.txt".
TEST_P(HashdeepList, ReadsTheChosenColumnOfEveryRow) {
  const THashdeepCase& c = GetParam();
  ASSERT_TRUE(IsHashdeepText(c.Text));
  TStandardList list = ParseStandardList(c.Text, "audit.txt", c.Given);
  EXPECT_EQ(list.Algo, c.Algo);
  EXPECT_EQ(list.Base, c.Base);
  EXPECT_EQ(EntriesOf(list), c.Entries);
  EXPECT_EQ(ProblemsOf(list), c.Problems);
}

INSTANTIATE_TEST_SUITE_P(
    Hashdeep, HashdeepList,
    testing::Values(
        THashdeepCase{"FirstColumnWhenNoneIsAsked", HashdeepRelative, laUnknown, laMD5, "",
                      "dir/empty=D41D8CD9\ndir/sub/b c.txt=591785B7\ndir/a.txt=B1946AC9\n", ""},
        THashdeepCase{"TheAskedColumn", HashdeepRelative, laSHA256, laSHA256, "",
                      "dir/empty=E3B0C442\ndir/sub/b c.txt=E258D248\ndir/a.txt=5891B5B5\n", ""},
        THashdeepCase{"FullNamesFromTheRootAndCommasInNames", HashdeepAbsolute, laUnknown, laSHA1, "/",
                      "tmp/hd2/dir/a,b.txt=7C211433\ntmp/hd2/dir/a.txt=F572D396\n",
                      "8 not checked: a relative name among full ones\n"},
        THashdeepCase{"RowsCutShortOrWithBadDigests",
                      "%%%% HASHDEEP-1.0\r\n%%%% size,md5,filename\r\n6,d41d8cd98f00b204e9800998ecf8427e,ok\r\n"
                      "6,d41d8cd98f00b204e9800998ecf8427e\r\n6,xyz,bad\r\n6,d41d8cd98f00b204e9800998ecf8427e,../up\r\n",
                      laUnknown, laMD5, "", "ok=D41D8CD9\n",
                      "4 improperly formatted row\n5 improperly formatted row\n"
                      "6 refused: the file name climbs out of the list's folder\n"}),
    [](const testing::TestParamInfo<THashdeepCase>& info) { return std::string(info.param.Name); });

// Refusals: asking for a column the file lacks, with the message listing the columns it holds; a
// header naming no usable digest column; and a file without the column header line.
TEST(HashdeepListRefusal, SaysWhatTheListLacks) {
  EXPECT_THROW(ParseHashdeepList(HashdeepRelative, laSHA512), TStandardListError) << "no SHA-512 column";
  try {
    ParseHashdeepList(HashdeepRelative, laWhirlpool);
  } catch (const TStandardListError& error) {
    EXPECT_STREQ(error.what(), "it holds no WHIRLPOOL digests, only md5, sha256");
  }
  EXPECT_THROW(ParseHashdeepList("%%%% HASHDEEP-1.0\n%%%% size,tiger,filename\n", laUnknown), TStandardListError);
  EXPECT_THROW(ParseHashdeepList("%%%% HASHDEEP-1.0\n6,abc,x\n", laUnknown), TStandardListError);
  // The version line must match exactly; a longer version number is not recognised.
  EXPECT_FALSE(IsHashdeepText("%%%% HASHDEEP-1.01\n"));
}

// Writes a header and one row and reads them back: the leading "/" of the full name goes, while
// the comma and space stay. An algorithm with no hashdeep column gets an empty column name.
TEST(HashdeepRow, ReadsBackAsWritten) {
  std::string text = HashdeepHeader(laSHA256, "/home/x") + HashdeepRow(6, std::string(64, 'A'), "/home/x/a, b") + "\n";
  EXPECT_TRUE(text.starts_with("%%%% HASHDEEP-1.0\n%%%% size,sha256,filename\n## Invoked from: /home/x\n"));
  TStandardList list = ParseHashdeepList(text, laUnknown);
  EXPECT_EQ(EntriesOf(list), "home/x/a, b=AAAAAAAA\n");
  EXPECT_EQ(HashdeepColumnOf(laSHA512), "");
}

}  // namespace
