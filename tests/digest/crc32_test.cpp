// CRC-32 stands beside the digests for the .sfv lists that hold it: its check
// value, and the same CRC however the data is split, as zlib computes it.
#include <gtest/gtest.h>
#include <zlib.h>

#include <random>

#include "digest/digest_stream.h"
#include "test_algorithms.h"

namespace {

struct TCrcAnswer {
  std::string_view Message;
  std::string_view Expected;
  std::string_view Source;
};

void PrintTo(const TCrcAnswer& answer, std::ostream* os) { *os << '"' << answer.Message << "\" (" << answer.Source << ")"; }

class Crc32Answer : public testing::TestWithParam<TCrcAnswer> {};

TEST_P(Crc32Answer, IsTheStandardValue) {
  TDigestStream stream(daCRC32);
  stream.Update(GetParam().Message.data(), GetParam().Message.size());
  EXPECT_EQ(stream.Finish(), GetParam().Expected);
}

constexpr std::string_view Catalogue = "the CRC catalogue's check value of CRC-32/ISO-HDLC";
constexpr std::string_view Cksfv = "cksfv 1.3.15";

INSTANTIATE_TEST_SUITE_P(Crc32, Crc32Answer,
                         testing::Values(TCrcAnswer{"123456789", "CBF43926", Catalogue},
                                         TCrcAnswer{"", "00000000", "no bytes leave the register as it started"},
                                         TCrcAnswer{"hello\n", "363A3020", Cksfv}),
                         [](const testing::TestParamInfo<TCrcAnswer>& info) { return "Answer" + std::to_string(info.index); });

TEST(Crc32, IsZlibsCrcHoweverTheDataIsSplit) {
  std::mt19937 gen(5);
  for (int i = 0; i < 60; ++i) {
    const std::size_t n = gen() % 70000;
    const auto message = RandomBytes(n, gen());
    const std::size_t piece = 1 + gen() % 5000;
    TDigestStream stream(daCRC32);
    for (std::size_t at = 0; at < n; at += piece) stream.Update(message.data() + at, std::min(piece, n - at));
    char expected[9];
    std::snprintf(expected, sizeof expected, "%08lX", crc32_z(0, message.data(), message.size()));
    EXPECT_EQ(stream.Finish(), expected) << n << " bytes in pieces of " << piece;
  }
}

TEST(Crc32, StartsAFreshMessageAfterEachFinish) {
  TDigestStream stream(daCRC32);
  stream.Update("abc", 3);
  stream.Finish();
  stream.Update("123456789", 9);
  EXPECT_EQ(stream.Finish(), "CBF43926");
}

}  // namespace
