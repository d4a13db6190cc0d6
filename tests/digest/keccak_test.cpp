// What is Keccak's own: the rate table, result codes and refusals, messages
// that end inside a byte, the padding cases, and squeezing past the digest.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "digest/keccak_n.h"
#include "test_algorithms.h"

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr int RateBytes = 136;  // Keccak-256

// A state part-way through a message, so a refused call has something to spoil.
TKeccakState Absorbing() {
  TKeccakState s;
  KeccakInit(s, 256);
  KeccakUpdate(s, "abc", 24);
  return s;
}

bool Same(const TKeccakState& a, const TKeccakState& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// `blocks` zero blocks of the Keccak-256 rate with the given bytes set.
TBytes Blocks(int blocks, const TBytes& prefix, std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
  TBytes b(static_cast<std::size_t>(blocks * RateBytes), 0);
  std::copy(prefix.begin(), prefix.end(), b.begin());
  for (auto [at, value] : bytes) b[static_cast<std::size_t>(at)] = value;
  return b;
}

TBytes Pattern(int n) {
  TBytes b(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) b[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(7 * i + 1);
  return b;
}

TBytes Append(TBytes a, std::uint8_t last) {
  a.push_back(last);
  return a;
}

// Empty-message digests: Keccak team, KeccakKAT-3, ShortMsgKAT_<bits>.txt, Len = 0.
struct TRateCase {
  int HashBits;
  int Rate;
  const char* EmptyDigest;
};

const TRateCase RateCases[] = {
    {224, 1152, "f71837502ba8e10837bdd8d365adb85591895602fc552b48b7390abd"},
    {256, 1088, "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
    {384, 832, "2c23146a63a29acf99e73b88f8c24eaa7dc60aa771780ccc006afbfa8fe2479b2dd2b21362337441ac12b515911957ff"},
    {512, 576,
     "0eab42de4c3ceb9235fc91acffe746b29c29a8c366b7c60e4e67c466f36a4304c00fa9caf9d87976ba469bcbe06713b435f091ef2769fb160"
     "c"
     "dab33d3670680e"},
};

TEST(KeccakInit, SetsEachOutputLengthsRateAndRestartsTheMessage) {
  for (const TRateCase& c : RateCases) {
    SCOPED_TRACE(c.HashBits);
    TKeccakState s = Absorbing();
    ASSERT_EQ(KeccakInit(s, c.HashBits), krSuccess);
    EXPECT_EQ(s.Rate, c.Rate);
    EXPECT_EQ(s.Capacity, 1600 - c.Rate);
    EXPECT_EQ(s.OutputBits, c.HashBits);
    TBytes out(64 + 1, 0xA5);
    ASSERT_EQ(KeccakFinal(s, out.data()), krSuccess);
    EXPECT_EQ(out[static_cast<std::size_t>(c.HashBits / 8)], 0xA5) << "wrote past the digest";
    out.resize(static_cast<std::size_t>(c.HashBits / 8));
    EXPECT_EQ(Hex(out), c.EmptyDigest);
  }
}

TEST(KeccakInit, RefusesOtherOutputLengthsAndLeavesTheStateAlone) {
  for (int bits : {128, -1, 1, 255, 257, 1024, 1600}) {
    SCOPED_TRACE(bits);
    TKeccakState s = Absorbing();
    const TKeccakState before = s;
    EXPECT_EQ(KeccakInit(s, bits), krBadHashLength);
    EXPECT_TRUE(Same(s, before));
  }
}

TEST(KeccakInit, ZeroFixesNoOutputLengthSoFinalOnlyPads) {
  TKeccakState s;
  ASSERT_EQ(KeccakInit(s, 0), krSuccess);
  EXPECT_EQ(s.Rate, 1024);
  EXPECT_EQ(s.Capacity, 576);
  EXPECT_EQ(KeccakUpdate(s, "abc", 24), krSuccess);
  TBytes out(64, 0xA5);
  EXPECT_EQ(KeccakFinal(s, out.data()), krSuccess);
  EXPECT_EQ(out, TBytes(64, 0xA5));
  EXPECT_EQ(s.Squeezing, 1u);
}

TEST(KeccakUpdate, RefusesInputAfterFinalOrAPartialByteAndAbsorbsNothing) {
  std::uint8_t digest[32];
  TKeccakState finished = Absorbing();
  KeccakFinal(finished, digest);
  TKeccakState partial = Absorbing();
  ASSERT_EQ(KeccakUpdate(partial, "\xF0", 4), krSuccess);
  struct TCase {
    const char* Name;
    TKeccakState State;
    std::int32_t Bits;
  };
  const TCase cases[] = {
      {"after final", finished, 8}, {"after a partial byte", partial, 8}, {"negative length", Absorbing(), -8}};
  for (TCase c : cases) {
    SCOPED_TRACE(c.Name);
    const TKeccakState before = c.State;
    EXPECT_EQ(KeccakUpdate(c.State, "x", c.Bits), krFail);
    EXPECT_TRUE(Same(c.State, before));
  }
}

TEST(KeccakFinal, RefusesAPartByteOutputLengthButHasPaddedAllTheSame) {
  TKeccakState s = Absorbing();
  s.OutputBits = 100;
  std::uint8_t digest[32];
  EXPECT_EQ(KeccakFinal(s, digest), krFail);
  EXPECT_EQ(s.Squeezing, 1u);
  // Nothing was handed out, so the next request still starts at the digest.
  s.OutputBits = 256;
  ASSERT_EQ(KeccakFinal(s, digest), krSuccess);
  EXPECT_EQ(Hex(TBytes(digest, digest + 32)), Hex(ReferenceKeccak256(Bytes("abc"))));
}

// Each message with its padded blocks written out by hand: message bits are
// taken from the least significant end of each byte, a partial last byte
// gives its most significant bits, and pad10*1 follows.
struct TPaddingCase {
  const char* Name;
  TBytes Message;
  int BitLength;
  TBytes Padded;
};

std::vector<TPaddingCase> PaddingCases() {
  const TBytes m135 = Pattern(135);
  return {
      // 0x48 = 01001000: its first five bits 01001 become 0x09, and the pad bit follows at bit 5.
      {"5 bits", {0x48}, 5, Blocks(1, {}, {{0, 0x29}, {135, 0x80}})},
      {"1 bit, a one", {0x80}, 1, Blocks(1, {}, {{0, 0x03}, {135, 0x80}})},
      {"1 bit, a zero; lower bits ignored", {0x7F}, 1, Blocks(1, {}, {{0, 0x02}, {135, 0x80}})},
      {"12 bits", {0xAB, 0xCD}, 12, Blocks(1, {}, {{0, 0xAB}, {1, 0x1C}, {135, 0x80}})},
      {"135 bytes: one padding byte 0x81", m135, 1080, Blocks(1, m135, {{135, 0x81}})},
      {"136 bytes: a padding block of its own", Append(m135, 0x99), 1088,
       Blocks(2, Append(m135, 0x99), {{136, 0x01}, {271, 0x80}})},
      // 0xB4 = 10110100: six bits 101101 give 0x2D, then both pad bits in the same byte.
      {"1086 bits", Append(m135, 0xB4), 1086, Blocks(1, m135, {{135, 0x2D | 0x40 | 0x80}})},
      // Seven bits 1011010 give 0x5A; the first pad bit takes the block's last bit,
      // and the closing bit needs a block of its own.
      {"1087 bits", Append(m135, 0xB4), 1087, Blocks(2, m135, {{135, 0x5A | 0x80}, {271, 0x80}})},
  };
}

TEST(KeccakPadding, MatchesTheBlocksWrittenOutByHand) {
  for (const TPaddingCase& c : PaddingCases()) {
    SCOPED_TRACE(c.Name);
    const std::string expected = Hex(ReferenceKeccakSponge(c.Padded, 32));
    std::uint8_t digest[32];

    TKeccakState whole;
    KeccakInit(whole, 256);
    ASSERT_EQ(KeccakUpdate(whole, c.Message.data(), c.BitLength), krSuccess);
    ASSERT_EQ(KeccakFinal(whole, digest), krSuccess);
    EXPECT_EQ(Hex(TBytes(digest, digest + 32)), expected) << "in one call";

    // The whole bytes first, then the partial byte on its own.
    const int partial = c.BitLength % 8;
    if (partial == 0) continue;
    TKeccakState split;
    KeccakInit(split, 256);
    ASSERT_EQ(KeccakUpdate(split, c.Message.data(), c.BitLength - partial), krSuccess);
    ASSERT_EQ(KeccakUpdate(split, c.Message.data() + c.BitLength / 8, partial), krSuccess);
    ASSERT_EQ(KeccakFinal(split, digest), krSuccess);
    EXPECT_EQ(Hex(TBytes(digest, digest + 32)), expected) << "partial byte apart";
  }
}

TEST(KeccakFinal, FurtherCallsHandOutTheFollowingOutput) {
  // Five calls take 160 bytes, past the 136-byte block, so the fifth permutes again.
  TKeccakState s;
  KeccakInit(s, 256);
  KeccakUpdate(s, "abc", 24);
  TBytes squeezed;
  for (int call = 0; call < 5; ++call) {
    std::uint8_t out[32];
    ASSERT_EQ(KeccakFinal(s, out), krSuccess);
    squeezed.insert(squeezed.end(), out, out + 32);
  }
  const TBytes padded = Blocks(1, Bytes("abc"), {{3, 0x01}, {135, 0x80}});
  EXPECT_EQ(Hex(squeezed), Hex(ReferenceKeccakSponge(padded, 160)));
}

// The known answers run both permutations at Keccak-256's rate only; the
// other rates end their blocks at other lanes.
TEST(KeccakBackends, AgreeAtEveryRate) {
  const TBytes message = RandomBytes(5 * 144 + 17, 1600);
  for (const TRateCase& c : RateCases) {
    SCOPED_TRACE(c.HashBits);
    std::vector<std::string> outputs;
    for (const TCpuTier& tier : CpuTiers()) {
      TBackendScope scope(tier);
      SCOPED_TRACE(tier.Name);
      TKeccakState s;
      KeccakInit(s, c.HashBits);
      KeccakUpdate(s, message.data(), static_cast<std::int32_t>(message.size() * 8));
      TBytes out(static_cast<std::size_t>(3 * c.HashBits / 8));
      for (int call = 0; call < 3; ++call) KeccakFinal(s, out.data() + call * c.HashBits / 8);
      outputs.push_back(Hex(out));
    }
    for (const std::string& o : outputs) EXPECT_EQ(o, outputs.front());
  }
}

}  // namespace
