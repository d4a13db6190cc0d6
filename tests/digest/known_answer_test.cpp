#include "known_answer.h"

#include <string>

#include "test_algorithms.h"

namespace {

std::vector<std::uint8_t> MessageOf(const TKnownAnswer& k) {
  std::vector<std::uint8_t> m;
  m.reserve(k.Message.size() * k.Repeat);
  for (std::size_t i = 0; i < k.Repeat; ++i) m.insert(m.end(), k.Message.begin(), k.Message.end());
  return m;
}

// Whole, a byte per call, and in pieces that straddle every block boundary,
// on every compression backend the machine can run.
TEST_P(KnownAnswer, GivesTheStandardsDigestHoweverFed) {
  const TKnownAnswer& k = GetParam();
  const TTestAlgo& algo = TestAlgoNamed(k.Algo);
  const std::vector<std::uint8_t> message = MessageOf(k);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    EXPECT_EQ(Hex(DigestOf(algo, message)), k.Expected);
    EXPECT_EQ(Hex(DigestOf(algo, message, 1)), k.Expected);
    EXPECT_EQ(Hex(DigestOf(algo, message, static_cast<std::size_t>(algo.BlockLength) + 3)), k.Expected);
  }
}

}  // namespace
