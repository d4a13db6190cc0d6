// Checks that hold for every digest alike: however the data is split, at every
// padding boundary, against an independent implementation.
#include <gtest/gtest.h>
#include <openssl/md5.h>
#include <openssl/ripemd.h>
#include <openssl/sha.h>
#include <openssl/whrlpool.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "digest/digest_stream.h"
#include "digest/hash.h"
#include "test_algorithms.h"

namespace {

std::string AlgoTestName(const testing::TestParamInfo<TTestAlgo>& info) { return std::string(info.param.Name); }

std::vector<TTestAlgo> RegisteredTestAlgos() {
  std::vector<TTestAlgo> v;
  std::copy_if(AllTestAlgos().begin(), AllTestAlgos().end(), std::back_inserter(v),
               [](const TTestAlgo& a) { return FindDigest(a.Algo) != nullptr; });
  return v;
}

class EveryDigest : public testing::TestWithParam<TTestAlgo> {};
INSTANTIATE_TEST_SUITE_P(All, EveryDigest, testing::ValuesIn(AllTestAlgos()), AlgoTestName);

TEST_P(EveryDigest, GivesTheSameDigestHoweverTheDataIsSplit) {
  const TTestAlgo& algo = GetParam();
  const auto message = RandomBytes(3000, 1);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    const auto whole = DigestOf(algo, message);
    for (std::size_t piece : {1, 3, 63, 64, 65, 127, 128, 129, 135, 136, 137, 1000})
      EXPECT_EQ(Hex(DigestOf(algo, message, piece)), Hex(whole)) << "pieces of " << piece;
  }
}

// A stopped file is read on from a copy of its stream: a copy, made or
// assigned over a stream of another digest part of the way through, goes on
// from the same bytes, and the stream it came from goes on apart from it.
TEST_P(EveryDigest, ACopyGoesOnFromTheSameBytes) {
  const TTestAlgo& algo = GetParam();
  const auto message = RandomBytes(5000, 3);
  constexpr std::size_t Half = 1500;
  TDigestStream whole(algo.Algo);
  whole.Update(message.data(), message.size());
  const std::string expected = whole.Finish();

  TDigestStream original(algo.Algo);
  original.Update(message.data(), Half);
  TDigestStream copied(original);
  TDigestStream assigned(algo.Algo == daBLAKE3 ? daMD5 : daBLAKE3);
  assigned.Update(message.data(), 7);
  assigned = original;
  original.Update(message.data(), 100);
  for (TDigestStream* copy : {&copied, &assigned}) {
    copy->Update(message.data() + Half, message.size() - Half);
    EXPECT_EQ(copy->Finish(), expected);
    EXPECT_EQ(copy->ListName(), whole.ListName());
  }
}

// Lengths on both sides of the point where the length field no longer fits
// in the last block, and of whole blocks, for one to three blocks.
TEST_P(EveryDigest, MatchesTheReferenceAtEveryPaddingBoundary) {
  const TTestAlgo& algo = GetParam();
  std::vector<std::size_t> lengths{0};
  for (std::size_t blocks = 0; blocks < 3; ++blocks)
    for (std::size_t edge : {std::size_t(algo.LengthThreshold), std::size_t(algo.BlockLength)})
      for (int delta = -1; delta <= 1; ++delta) lengths.push_back(blocks * algo.BlockLength + edge + delta);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    for (std::size_t n : lengths) {
      const auto message = RandomBytes(n, static_cast<std::uint32_t>(n));
      EXPECT_EQ(Hex(DigestOf(algo, message)), Hex(ReferenceDigestOf(algo, message))) << n << " bytes";
    }
  }
}

TEST_P(EveryDigest, MatchesTheReferenceOnRandomLengths) {
  const TTestAlgo& algo = GetParam();
  std::mt19937 gen(7);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    for (int i = 0; i < 150; ++i) {
      const std::size_t n = gen() % 20000;
      const auto message = RandomBytes(n, gen());
      const std::size_t piece = 1 + gen() % 4096;
      EXPECT_EQ(Hex(DigestOf(algo, message, piece)), Hex(ReferenceDigestOf(algo, message)))
          << n << " bytes in pieces of " << piece;
    }
  }
}

class RegisteredDigest : public testing::TestWithParam<TTestAlgo> {
 protected:
  const TDigestDescriptor& Descriptor() const { return *FindDigest(GetParam().Algo); }
};
INSTANTIATE_TEST_SUITE_P(Registered, RegisteredDigest, testing::ValuesIn(RegisteredTestAlgos()), AlgoTestName);

bool IsAllZero(const TDigestContext& c) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&c);
  return std::all_of(p, p + sizeof c, [](std::uint8_t b) { return b == 0; });
}

TEST_P(RegisteredDigest, FinalWipesTheContextAndInitStartsAFreshMessage) {
  const TDigestDescriptor& d = Descriptor();
  const auto message = RandomBytes(200, 3);
  TDigestContext context;
  d.Init(context);
  d.Update(context, message.data(), 100);
  TDigest first;
  d.Final(context, first);
  EXPECT_TRUE(IsAllZero(context));

  d.Init(context);
  d.Update(context, message.data(), static_cast<std::int32_t>(message.size()));
  TDigest again;
  d.Final(context, again);
  EXPECT_EQ(Hex({again, again + d.DigestLength}), Hex(DigestOf(GetParam(), message)));
}

TEST_P(RegisteredDigest, UpdateWithNothingChangesNothing) {
  const TDigestDescriptor& d = Descriptor();
  TDigestContext a, b;
  d.Init(a);
  d.Update(a, "xyz", 3);
  b = a;
  d.Update(a, "ignored", 0);
  d.Update(a, "ignored", -5);
  EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0);
}

std::string FinishWithBits(const TDigestDescriptor& d, const std::vector<std::uint8_t>& message, std::uint8_t bits,
                           std::int32_t count) {
  TDigestContext context;
  d.Init(context);
  d.Update(context, message.data(), static_cast<std::int32_t>(message.size()));
  TDigest digest;
  d.FinalWithBits(context, digest, bits, count);
  return Hex({digest, digest + d.DigestLength});
}

TEST_P(RegisteredDigest, FinalWithBitsAddsNothingOutsideOneToSeven) {
  const TDigestDescriptor& d = Descriptor();
  const auto message = RandomBytes(77, 4);
  const std::string plain = Hex(DigestOf(GetParam(), message));
  for (std::int32_t count : {0, 8, 9, -1, -100, 255})
    EXPECT_EQ(FinishWithBits(d, message, 0xA5, count), plain) << count;
}

// The message as the standard pads it, built bit by bit here: the data, the k
// extra bits, a single 1 bit, zeros, and the bit length in the last bytes.
std::vector<std::uint8_t> PaddedMessage(const TTestAlgo& algo, const std::vector<std::uint8_t>& data, std::uint8_t bits,
                                        int k) {
  const bool littleEndianLength = algo.Algo == daMD5 || algo.Algo == daRIPEMD160;
  const std::size_t lengthBytes = algo.Algo == daSHA512 ? 16 : algo.Algo == daWhirlpool ? 32 : 8;
  std::vector<std::uint8_t> m = data;
  const std::uint64_t bitLength = data.size() * 8 + static_cast<std::uint64_t>(k);
  m.push_back(static_cast<std::uint8_t>((bits & (0xFF00 >> k)) | (0x80 >> k)));
  while (m.size() % algo.BlockLength != algo.BlockLength - lengthBytes) m.push_back(0);
  for (std::size_t i = 0; i < lengthBytes; ++i) {
    const std::size_t shift = 8 * (littleEndianLength ? i : lengthBytes - 1 - i);
    m.push_back(shift < 64 ? static_cast<std::uint8_t>(bitLength >> shift) : 0);
  }
  return m;
}

void PutWords(std::vector<std::uint8_t>& out, std::initializer_list<std::uint64_t> words, int bytesPerWord,
              bool bigEndian) {
  for (std::uint64_t w : words)
    for (int i = 0; i < bytesPerWord; ++i)
      out.push_back(static_cast<std::uint8_t>(w >> (8 * (bigEndian ? bytesPerWord - 1 - i : i))));
}

// libcrypto's block functions over a padded message: independent of our frame.
std::vector<std::uint8_t> ReferenceOfPadded(const TTestAlgo& algo, const std::vector<std::uint8_t>& m) {
  std::vector<std::uint8_t> out;
  const std::size_t blocks = m.size() / algo.BlockLength;
  switch (algo.Algo) {
    case daMD5: {
      MD5_CTX c;
      MD5_Init(&c);
      for (std::size_t i = 0; i < blocks; ++i) MD5_Transform(&c, m.data() + 64 * i);
      PutWords(out, {c.A, c.B, c.C, c.D}, 4, false);
      break;
    }
    case daRIPEMD160: {
      RIPEMD160_CTX c;
      RIPEMD160_Init(&c);
      for (std::size_t i = 0; i < blocks; ++i) RIPEMD160_Transform(&c, m.data() + 64 * i);
      PutWords(out, {c.A, c.B, c.C, c.D, c.E}, 4, false);
      break;
    }
    case daSHA1: {
      SHA_CTX c;
      SHA1_Init(&c);
      for (std::size_t i = 0; i < blocks; ++i) SHA1_Transform(&c, m.data() + 64 * i);
      PutWords(out, {c.h0, c.h1, c.h2, c.h3, c.h4}, 4, true);
      break;
    }
    case daSHA256: {
      SHA256_CTX c;
      SHA256_Init(&c);
      for (std::size_t i = 0; i < blocks; ++i) SHA256_Transform(&c, m.data() + 64 * i);
      for (unsigned h : c.h) PutWords(out, {h}, 4, true);
      break;
    }
    case daSHA512: {
      SHA512_CTX c;
      SHA512_Init(&c);
      for (std::size_t i = 0; i < blocks; ++i) SHA512_Transform(&c, m.data() + 128 * i);
      for (auto h : c.h) PutWords(out, {h}, 8, true);
      break;
    }
  }
  return out;
}

// Whirlpool's libcrypto interface takes bit lengths itself. It reads a lone
// partial byte's bits from that byte's low end, and it mixes up a partial byte
// that follows whole ones in the same call, so the two go in separate calls.
std::vector<std::uint8_t> ReferenceWhirlpoolBits(const std::vector<std::uint8_t>& data, std::uint8_t bits, int k) {
  WHIRLPOOL_CTX c;
  WHIRLPOOL_Init(&c);
  WHIRLPOOL_BitUpdate(&c, data.data(), data.size() * 8);
  const auto tail = static_cast<std::uint8_t>(bits >> (8 - k));
  WHIRLPOOL_BitUpdate(&c, &tail, static_cast<std::size_t>(k));
  std::vector<std::uint8_t> out(64);
  WHIRLPOOL_Final(out.data(), &c);
  return out;
}

TEST_P(RegisteredDigest, FinalWithBitsDigestsTheMessageWithItsExtraBits) {
  const TTestAlgo& algo = GetParam();
  const TDigestDescriptor& d = Descriptor();
  // Tails that leave the padding byte before, at and after the length threshold.
  const std::size_t lengths[] = {0,
                                 5,
                                 std::size_t(algo.LengthThreshold) - 1,
                                 std::size_t(algo.LengthThreshold),
                                 std::size_t(algo.BlockLength) - 1,
                                 std::size_t(algo.BlockLength) + 17};
  for (std::size_t n : lengths) {
    const auto data = RandomBytes(n, static_cast<std::uint32_t>(n + 11));
    for (int k = 1; k <= 7; ++k) {
      const std::uint8_t bits = 0xB6;  // bits below the k used ones must not count
      const auto expected = algo.Algo == daWhirlpool
                                ? ReferenceWhirlpoolBits(data, static_cast<std::uint8_t>(bits & (0xFF00 >> k)), k)
                                : ReferenceOfPadded(algo, PaddedMessage(algo, data, bits, k));
      EXPECT_EQ(FinishWithBits(d, data, bits, k), Hex(expected)) << n << " bytes and " << k << " bits";
    }
  }
}

// 8 x n passes 32 bits for n above 536,870,911: one call of 2^29 + 1 bytes.
TEST_P(RegisteredDigest, CountsTheBitsOfAHugeUpdateExactly) {
  const TTestAlgo& algo = GetParam();
  const TDigestDescriptor& d = Descriptor();
  const std::size_t n = 0x20000001;
  const std::vector<std::uint8_t> zeros(n);
  TDigestContext context;
  d.Init(context);
  d.Update(context, zeros.data(), static_cast<std::int32_t>(n));
  EXPECT_EQ(context.BitCount[0], 8u);
  EXPECT_EQ(context.BitCount[1], 1u);
  EXPECT_EQ(context.BitCount[2], 0u);
  TDigest digest;
  d.Final(context, digest);
  EXPECT_EQ(Hex({digest, digest + d.DigestLength}), Hex(ReferenceDigestOf(algo, zeros)));
}

}  // namespace
