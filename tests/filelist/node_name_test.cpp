#include "filelist/node_name.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct TNameCase {
  const char* Label;
  std::string Text;
};

void PrintTo(const TNameCase& c, std::ostream* out) { *out << c.Label; }

// Lengths on both sides of the one-byte header and of the largest slot.
const TNameCase NameCases[] = {
    {"one_character", "a"},
    {"bare_file_name", "f123"},
    {"holds_a_nul_and_a_line_break", std::string("a\0b\nc", 5)},
    {"last_length_of_the_short_header", std::string(254, 'n')},
    {"first_length_of_the_long_header", std::string(255, 'n')},
    {"a_full_path_beyond_any_slot", "/srv/" + std::string(4000, 'p')},
    {"not_utf8", "\xff\xfe name"},
};

class NodeNameTest : public testing::TestWithParam<TNameCase> {};

TEST_P(NodeNameTest, ComesBackByteForByteThroughCopiesMovesAndReassignment) {
  const std::string& text = GetParam().Text;
  TNodeName name = text;
  EXPECT_EQ(name.View(), text);
  EXPECT_EQ(name.size(), text.size());
  EXPECT_EQ(name.c_str()[text.size()], '\0') << "the system gets it as it is";
  TNodeName copy = name;
  TNodeName moved = std::move(name);
  EXPECT_TRUE(name.empty());
  EXPECT_EQ(copy, text);
  EXPECT_EQ(moved, text);
  // Assigned a part of itself: the new text is taken before the old block goes.
  moved = moved.substr(1);
  EXPECT_EQ(moved.View(), text.substr(1));
  copy = "";
  EXPECT_TRUE(copy.empty());
  EXPECT_STREQ(copy.c_str(), "");
}

INSTANTIATE_TEST_SUITE_P(Names, NodeNameTest, testing::ValuesIn(NameCases),
                         [](const auto& info) { return std::string(info.param.Label); });

// Slots freed by one list's names serve the next; a name must never see
// another's bytes through a slot it gave back.
TEST(NodeNameStore, FreedSlotsServeNewNamesWithoutMixingThem) {
  std::vector<TNodeName> first;
  for (int i = 0; i < 20000; ++i) first.emplace_back("f" + std::to_string(i));
  for (std::size_t i = 0; i < first.size(); i += 2) first[i].clear();
  std::vector<TNodeName> second;
  for (int i = 0; i < 10000; ++i) second.emplace_back("g" + std::to_string(i));
  for (std::size_t i = 1; i < first.size(); i += 2) ASSERT_EQ(first[i], "f" + std::to_string(i));
  for (std::size_t i = 0; i < second.size(); ++i) ASSERT_EQ(second[i], "g" + std::to_string(i));
}

}  // namespace
