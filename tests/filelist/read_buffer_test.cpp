// Read buffers start on a page boundary whatever their size: a buffer a few
// bytes past one makes the kernel's copy of every read several times slower.

#include "filelist/read_buffer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct TBufferCase {
  const char* Name;
  std::size_t Size;
};

class ReadBuffer : public ::testing::TestWithParam<TBufferCase> {};

TEST_P(ReadBuffer, StartsOnAPageBoundaryAndHoldsItsWholeSize) {
  const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
  // Several at once, as one per reader: blocks that follow each other are where
  // a plain allocator places all but the first just past a boundary.
  std::vector<TReadBuffer> buffers;
  for (int i = 0; i < 4; ++i) buffers.emplace_back(GetParam().Size);
  for (const TReadBuffer& buffer : buffers) {
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(buffer.Data()) % page, 0u);
    EXPECT_EQ(buffer.Size(), GetParam().Size);
    // Every byte is the buffer's own, to the last one.
    std::memset(buffer.Data(), 0xA5, buffer.Size());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, ReadBuffer,
                         ::testing::Values(TBufferCase{"OneByte", 1}, TBufferCase{"SmallChunk", 4096},
                                           TBufferCase{"PastAPage", 4097}, TBufferCase{"RunChunk", ReadChunkSize},
                                           TBufferCase{"OddLarge", ReadChunkSize + 16}),
                         [](const ::testing::TestParamInfo<TBufferCase>& info) {
                           return std::string(info.param.Name);
                         });

}  // namespace
