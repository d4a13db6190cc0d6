// What is particular to the SHA-512 module: its AVX-512 code schedules four
// blocks at a time and works out the next four's schedule while stepping
// through the current ones, so every block count in one call (groups of
// four, and the one to three left over) must agree with libcrypto, on every
// backend, from an address that suits no vector load.
#include <gtest/gtest.h>

#include <vector>

#include "test_algorithms.h"

namespace {

TEST(Sha512, EveryBlockCountInOneCallMatchesLibcrypto) {
  const TTestAlgo& algo = TestAlgoNamed("SHA512");
  const TDigestDescriptor* d = FindDigest(daSHA512);
  ASSERT_NE(d, nullptr);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    for (std::size_t blocks = 1; blocks <= 13; ++blocks) {
      SCOPED_TRACE(testing::Message() << blocks << " blocks");
      const std::vector<std::uint8_t> message = RandomBytes(128 * blocks, static_cast<std::uint32_t>(blocks));
      std::vector<std::uint8_t> shifted(message.size() + 1);
      std::copy(message.begin(), message.end(), shifted.begin() + 1);

      TDigestContext context;
      d->Init(context);
      d->Update(context, shifted.data() + 1, static_cast<std::int32_t>(message.size()));
      TDigest digest;
      d->Final(context, digest);
      EXPECT_EQ(Hex({digest, digest + 64}), Hex(ReferenceDigestOf(algo, message)));
    }
  }
}

}  // namespace
