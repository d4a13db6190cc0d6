// The summary of a check's counts, as the window's title and the command line
// name them.

#include "app/result_counts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One named case: the counts, which of them the text is to name, and the exact text expected.
struct TCase {
  const char* Name;
  TResultCounts Counts;
  TCountsNamed Named;
  const char* Text;
};

// gtest prints a failing parameter through PrintTo, so a failure names its case rather than
// dumping its bytes.
void PrintTo(const TCase& c, std::ostream* out) { *out << c.Name; }

class ResultCountsText : public ::testing::TestWithParam<TCase> {};

TEST_P(ResultCountsText, NamesTheAskedCountsInTheCommandLinesOrder) {
  // The leading :: reaches the free function, which the fixture class of the same name would hide
  // inside the test body.
  EXPECT_EQ(::ResultCountsText(GetParam().Counts, GetParam().Named), GetParam().Text);
}

// Zero unreadable, unchecked and new counts, to show which namings drop a zero and which keep it.
constexpr TResultCounts SomeBad{.Good = 10, .Bad = 2, .Missing = 1, .Unreadable = 0, .Unchecked = 0, .New = 0};
// Each count differs, so the text shows the order of the kinds, with new last.
constexpr TResultCounts AllKinds{.Good = 1, .Bad = 2, .Missing = 3, .Unreadable = 4, .Unchecked = 5, .New = 6};

// cnNotZero names only non-zero counts, so all zeros give an empty text. cnResults names the five
// results even at zero but leaves out new, even at 6. cnResultsAndNew adds new, even at 0.
INSTANTIATE_TEST_SUITE_P(Namings, ResultCountsText,
                         ::testing::Values(TCase{"WindowSkipsZeros", SomeBad, cnNotZero, "10 good, 2 bad, 1 missing"},
                                           TCase{"WindowNamesNewLast", AllKinds, cnNotZero,
                                                 "1 good, 2 bad, 3 missing, 4 unreadable, 5 unchecked, 6 new"},
                                           TCase{"WindowNamesNothingForNothing", TResultCounts{}, cnNotZero, ""},
                                           TCase{"CommandLineNamesEveryResult", SomeBad, cnResults,
                                                 "10 good, 2 bad, 1 missing, 0 unreadable, 0 unchecked"},
                                           TCase{"CommandLineLeavesNewOutUnlessItLooked", AllKinds, cnResults,
                                                 "1 good, 2 bad, 3 missing, 4 unreadable, 5 unchecked"},
                                           TCase{"CommandLineNamesNoNewWhenItLooked", SomeBad, cnResultsAndNew,
                                                 "10 good, 2 bad, 1 missing, 0 unreadable, 0 unchecked, 0 new"}),
                         [](const ::testing::TestParamInfo<TCase>& info) { return std::string(info.param.Name); });

}  // namespace
