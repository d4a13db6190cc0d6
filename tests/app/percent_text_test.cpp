/*
 * Checks RunningPercentText against a table of shares, each also printed as "done of total with
 * separator" when it fails. A whole percentage shows with no decimals and, below ten, a leading
 * space (1 of 20 gives " 5%"). Any other share shows two decimals with the given separator (2 of 3
 * with "," gives "66,67%"). 0 of 0 counts as 100%.
 */
#include "app/percent_text.h"

#include <gtest/gtest.h>

namespace {

struct TCase {
  std::int32_t Total;
  std::int32_t Done;
  const char* Separator;
  const char* Text;
};

std::ostream& operator<<(std::ostream& out, const TCase& c) {
  return out << c.Done << " of " << c.Total << " with '" << c.Separator << "'";
}

class PercentText : public ::testing::TestWithParam<TCase> {};

TEST_P(PercentText, IsWholeOrTwoDecimals) {
  const TCase& c = GetParam();
  EXPECT_EQ(RunningPercentText(c.Total, c.Done, c.Separator), c.Text);
}

// The last two cases need more than 32 bits for done × 100. Half of 2000000000 is still a whole
// 50%. 1 of 2000000000 is not whole, so it shows "0.00%" with decimals rather than " 0%".
INSTANTIATE_TEST_SUITE_P(Shares, PercentText,
                         ::testing::Values(TCase{4, 1, ".", "25%"}, TCase{20, 1, ".", " 5%"}, TCase{3, 0, ".", " 0%"},
                                           TCase{3, 1, ".", "33.33%"}, TCase{3, 2, ".", "66.67%"},
                                           TCase{3, 2, ",", "66,67%"}, TCase{30, 1, ".", "3.33%"},
                                           TCase{1000, 999, ".", "99.90%"}, TCase{3, 3, ".", "100%"},
                                           TCase{0, 0, ".", "100%"},
                                           // done × 100 no longer fits 32 bits
                                           TCase{2000000000, 1000000000, ".", "50%"},
                                           TCase{2000000000, 1, ".", "0.00%"}));

}  // namespace
