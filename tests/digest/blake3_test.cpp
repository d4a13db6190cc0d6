// BLAKE3's published answers, its agreement with Debian's b3sum, and the
// pieces that let a file be digested in parts: subtrees digested apart and
// joined in order must give the one-stream digest.
#include "digest/blake3.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "digest/digest_stream.h"
#include "test_algorithms.h"

namespace {

// The input of the published vectors: bytes 0, 1, ..., 250, 0, 1, ...
std::vector<std::uint8_t> CountingBytes(std::size_t n) {
  std::vector<std::uint8_t> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<std::uint8_t>(i % 251);
  return v;
}

struct TBlake3Answer {
  std::size_t Length;
  std::string_view Expected;  // the first 32 bytes of the "hash" output
};

void PrintTo(const TBlake3Answer& a, std::ostream* os) { *os << a.Length << " bytes"; }

// BLAKE3 team, test_vectors/test_vectors.json, the plain hash of each length;
// the same values come from Debian's b3sum 1.2.0.
const TBlake3Answer Blake3Answers[] = {
    {0, "af1349b9f5f9a1a6a0404dea36dcc9499bcb25c9adc112b7cc9a93cae41f3262"},
    {1, "2d3adedff11b61f14c886e35afa036736dcd87a74d27b5c1510225d0f592e213"},
    {1023, "10108970eeda3eb932baac1428c7a2163b0e924c9a9e25b35bba72b28f70bd11"},
    {1024, "42214739f095a406f3fc83deb889744ac00df831c10daa55189b5d121c855af7"},
    {1025, "d00278ae47eb27b34faecf67b4fe263f82d5412916c1ffd97c8cb7fb814b8444"},
    {2048, "e776b6028c7cd22a4d0ba182a8bf62205d2ef576467e838ed6f2529b85fba24a"},
    {2049, "5f4d72f40d7a5f82b15ca2b2e44b1de3c2ef86c426c95c1af0b6879522563030"},
    {3072, "b98cb0ff3623be03326b373de6b9095218513e64f1ee2edd2525c7ad1e5cffd2"},
    {3073, "7124b49501012f81cc7f11ca069ec9226cecb8a2c850cfe644e327d22d3e1cd3"},
    {4096, "015094013f57a5277b59d8475c0501042c0b642e531b0a1c8f58d2163229e969"},
    {4097, "9b4052b38f1c5fc8b1f9ff7ac7b27cd242487b3d890d15c96a1c25b8aa0fb995"},
    {5120, "9cadc15fed8b5d854562b26a9536d9707cadeda9b143978f319ab34230535833"},
    {5121, "628bd2cb2004694adaab7bbd778a25df25c47b9d4155a55f8fbd79f2fe154cff"},
    {6144, "3e2e5b74e048f3add6d21faab3f83aa44d3b2278afb83b80b3c35164ebeca205"},
    {6145, "f1323a8631446cc50536a9f705ee5cb619424d46887f3c376c695b70e0f0507f"},
    {7168, "61da957ec2499a95d6b8023e2b0e604ec7f6b50e80a9678b89d2628e99ada77a"},
    {7169, "a003fc7a51754a9b3c7fae0367ab3d782dccf28855a03d435f8cfe74605e7817"},
    {31744, "62b6960e1a44bcc1eb1a611a8d6235b6b4b78f32e7abc4fb4c6cdcce94895c47"},
    {102400, "bc3e3d41a1146b069abffad3c0d44860cf664390afce4d9661f7902e7943e085"},
};

class Blake3KnownAnswer : public testing::TestWithParam<TBlake3Answer> {};
INSTANTIATE_TEST_SUITE_P(Published, Blake3KnownAnswer, testing::ValuesIn(Blake3Answers),
                         [](const testing::TestParamInfo<TBlake3Answer>& info) {
                           return "Length" + std::to_string(info.param.Length);
                         });

// Whole, from an odd address, a byte per call, and in pieces that straddle
// every block and chunk boundary, on every form the machine can run.
TEST_P(Blake3KnownAnswer, GivesThePublishedDigestHoweverFed) {
  const TTestAlgo& algo = TestAlgoNamed("BLAKE3");
  const std::vector<std::uint8_t> message = CountingBytes(GetParam().Length);
  std::vector<std::uint8_t> shifted(message.size() + 1);
  std::copy(message.begin(), message.end(), shifted.begin() + 1);
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    EXPECT_EQ(Hex(DigestOf(algo, message)), GetParam().Expected);
    EXPECT_EQ(Hex(DigestOf(algo, message, 1)), GetParam().Expected);
    EXPECT_EQ(Hex(DigestOf(algo, message, 1024 + 3)), GetParam().Expected);
    TDigestStream stream(daBLAKE3);
    stream.Update(shifted.data() + 1, message.size());
    std::string text = stream.Finish();
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(text, GetParam().Expected);
  }
}

TEST(Blake3Stream, NamesItselfAsListsStoreIt) {
  TDigestStream stream(daBLAKE3);
  EXPECT_EQ(stream.ListName(), "BLAKE3");
  EXPECT_EQ(stream.DigestLength(), 32);
  EXPECT_EQ(stream.Finish().size(), 64u);
}

// Debian's b3sum over random data of every length class: empty, one byte,
// either side of a chunk, two chunks, 31 KiB and just over a MiB.
TEST(Blake3Stream, AgreesWithB3sum) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "veltrane_blake3_b3sum.bin";
  for (std::size_t n : {0u, 1u, 1023u, 1024u, 1025u, 2048u, 31u * 1024, 1024u * 1024 + 1}) {
    SCOPED_TRACE(testing::Message() << n << " bytes");
    const std::vector<std::uint8_t> data = RandomBytes(n, static_cast<std::uint32_t>(n));
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(n));
    const std::string command = "b3sum --no-names '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    char line[128] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    const int status = pclose(pipe);
    if (status != 0 && !read) GTEST_SKIP() << "b3sum is not installed";
    EXPECT_EQ(Hex(DigestOf(TestAlgoNamed("BLAKE3"), data)), std::string(line).substr(0, 64));
  }
  std::filesystem::remove(file);
}

// Random lengths around every chunk count from 1 to 70, through a state and
// against the top-down tree of the definition.
TEST(Blake3Stream, MatchesTheDefinitionsTreeAtEveryChunkCount) {
  const TTestAlgo& algo = TestAlgoNamed("BLAKE3");
  for (const TCpuTier& tier : CpuTiers()) {
    TBackendScope scope(tier);
    SCOPED_TRACE(tier.Name);
    for (std::size_t chunks = 1; chunks <= 70; ++chunks)
      for (std::size_t n : {1024 * chunks - 1, 1024 * chunks, 1024 * chunks + 1}) {
        const std::vector<std::uint8_t> message = RandomBytes(n, static_cast<std::uint32_t>(n));
        EXPECT_EQ(Hex(DigestOf(algo, message, 4096 + 7)), Hex(ReferenceBlake3(message))) << n << " bytes";
      }
  }
}

// A message cut into the tree's own subtrees, each digested by a state of
// its own from its first chunk, joined in order by a further state that then
// reads the last chunk itself: the one-stream digest, for every cut point.
TEST(Blake3Subtrees, JoinedInOrderGiveTheOneStreamDigest) {
  for (std::size_t length : {1024u * 1 + 1, 1024u * 2, 1024u * 5 + 17, 1024u * 16, 1024u * 37 + 1000}) {
    const std::vector<std::uint8_t> message = RandomBytes(length, static_cast<std::uint32_t>(length));
    const std::uint64_t before = (length - 1) / Blake3ChunkLength;  // the chunks before the last
    for (std::uint64_t part = 1; part <= before; part *= 2) {
      SCOPED_TRACE(testing::Message() << length << " bytes in parts of " << part << " chunks");
      TBlake3State join;
      Blake3Init(join);
      for (std::uint64_t first = 0; first < before;) {
        const std::uint64_t chunks = Blake3SubtreeChunksAt(first, std::min(before, first + part));
        TBlake3State piece;
        Blake3Init(piece, first);
        Blake3Update(piece, message.data() + first * Blake3ChunkLength, chunks * Blake3ChunkLength);
        TBlake3Cv cv;
        Blake3SubtreeCv(piece, cv);
        Blake3PushSubtree(join, cv, chunks);
        first += chunks;
      }
      Blake3Update(join, message.data() + before * Blake3ChunkLength, length - before * Blake3ChunkLength);
      std::vector<std::uint8_t> digest(32);
      Blake3Final(join, digest.data());
      EXPECT_EQ(Hex(digest), Hex(ReferenceBlake3(message)));
    }
  }
}

struct TCutCase {
  std::uint64_t First, End, Expected;
};

TEST(Blake3Subtrees, CutAtTheLargestAlignedPowerOfTwo) {
  const TCutCase cases[] = {{0, 1, 1},  {0, 7, 4}, {0, 8, 8},    {4, 16, 4},
                            {6, 16, 2}, {8, 9, 1}, {16, 64, 16}, {32, 40, 8}};
  for (const TCutCase& c : cases)
    EXPECT_EQ(Blake3SubtreeChunksAt(c.First, c.End), c.Expected) << "[" << c.First << ", " << c.End << ")";
}

}  // namespace
