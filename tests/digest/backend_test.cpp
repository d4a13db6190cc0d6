#include "backend.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "test_algorithms.h"

namespace {

using TState = std::array<std::uint32_t, 16>;

TState RandomState(std::uint32_t seed) {
  const std::vector<std::uint8_t> bytes = RandomBytes(sizeof(TState), seed);
  TState state;
  std::memcpy(state.data(), bytes.data(), sizeof state);
  return state;
}

// Every CPU-specific compression against the portable code it stands in for,
// from a chaining value no digest starts with, over distinct blocks in one call
// lying at an odd address. All sixteen words are compared, so a native form
// that writes past its digest's words fails too.
TEST(DigestBackends, NativeCompressionMatchesPortable) {
  constexpr std::size_t MaxBlocks = 37;
  const std::vector<std::uint8_t> data = RandomBytes(1 + MaxBlocks * 128, 7);
  int compared = 0;
  for (TCompressBackend* backend : DigestBackends()) {
    if (backend->Native == nullptr || !backend->CpuSupports()) continue;
    SCOPED_TRACE(backend->Name);
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, MaxBlocks}) {
      SCOPED_TRACE(testing::Message() << count << " blocks");
      TState portable = RandomState(static_cast<std::uint32_t>(count));
      TState native = portable;
      backend->Portable(portable.data(), data.data() + 1, count);
      backend->Native(native.data(), data.data() + 1, count);
      EXPECT_EQ(native, portable);
    }
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "no CPU-specific compression in this build or on this processor";
}

}  // namespace
