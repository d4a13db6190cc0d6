// One large file digested in parts by a pool of threads gives the digest of
// one stream in order, whatever the cut, and stops, fails and notices a
// change as a read in order does. Parts and reads are made small here so
// that a few kilobytes cross every boundary the real sizes do.
#include "app/run/parted_digest.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <random>
#include <string>
#include <vector>

#include "digest/digest_stream.h"
#include "filelist/disk_test.h"
#include "filelist/event_pump.h"
#include "filelist/part_pool.h"
#include "filelist/read_buffer.h"
#include "filelist/readable_file.h"
#include "list_fixture.h"
#include "temp_folder.h"

namespace {

constexpr std::size_t Kib = 1024;

std::string RandomText(std::size_t size) {
  std::mt19937 gen(static_cast<std::uint32_t>(size));
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(gen());
  return bytes;
}

std::string OneStreamDigest(const std::string& bytes) {
  TDigestStream stream(daBLAKE3);
  stream.Update(bytes.data(), bytes.size());
  return stream.Finish();
}

void OpenAsTested(const std::string& path, TReadableFile& file) {
  struct TQuiet final : TEventPump {
    void PumpEvents() override {}
  } quiet;
  ASSERT_EQ(TestFileKeepingOpen(quiet, AT_FDCWD, path.c_str(), -1, file).Code, ncNone);
}

// Three threads with reads of two chunks each, so a part takes several reads.
TPartPool& TestPool() {
  static TPartPool pool(3, 2 * Kib);
  return pool;
}

// Sizes on both sides of every power of two of chunks up to 128, and of a few
// counts between them.
std::vector<std::size_t> BoundarySizes() {
  std::vector<std::size_t> sizes{0, 1};
  for (std::size_t chunks : {1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 31, 32, 33, 64, 65, 100, 128, 129})
    for (std::size_t n : {chunks * Kib - 1, chunks * Kib, chunks * Kib + 1}) sizes.push_back(n);
  return sizes;
}

class PartedDigest : public testing::TestWithParam<std::size_t> {};
INSTANTIATE_TEST_SUITE_P(AroundChunkCounts, PartedDigest, testing::ValuesIn(BoundarySizes()),
                         [](const testing::TestParamInfo<std::size_t>& info) {
                           return "Bytes" + std::to_string(info.param);
                         });

TEST_P(PartedDigest, EqualsTheOneStreamDigestForEveryPartSize) {
  TTempFolder disk;
  const std::string bytes = RandomText(GetParam());
  const std::string path = disk.MakeFile("big.bin");
  WriteWholeFile(path, bytes);
  const TReadBuffer buffer(4 * Kib);
  for (std::int64_t partChunks : {1, 2, 4, 16}) {
    SCOPED_TRACE(testing::Message() << "parts of " << partChunks << " chunks");
    TReadableFile file;
    OpenAsTested(path, file);
    std::int64_t shown = -1;
    const TReadSteps steps{[] { return true; }, [&](std::int64_t fed) { shown = fed; }};
    const TFileDigest digest =
        ReadFileDigestInParts(file, TestPool(), buffer, steps, {partChunks * static_cast<std::int64_t>(Kib), 0});
    EXPECT_EQ(digest.End, reDigested);
    EXPECT_EQ(digest.Text, OneStreamDigest(bytes));
    EXPECT_EQ(digest.Size, static_cast<std::int64_t>(bytes.size()));
    if (!bytes.empty()) {
      EXPECT_EQ(shown, static_cast<std::int64_t>(bytes.size()));
    }
  }
}

constexpr TPartShape SmallParts{4 * Kib, 0};

// A Stop is heard at the next read of every part under way, and the parts
// not begun are dropped: parts that would read for ever all end, no more of
// them begun than the pool has threads, before Run returns.
TEST(PartPool, StopEndsThePartsUnderWayAndDropsTheRest) {
  std::atomic<int> begun = 0;
  std::atomic<int> ended = 0;
  const TPartPool::TPartWork endless = [&](std::size_t, const TReadBuffer&, const TPartPool::TFed& fed) {
    ++begun;
    while (fed(1)) {
    }
    ++ended;
  };
  EXPECT_FALSE(TestPool().Run(50, endless, [](std::int64_t) { return false; }));
  EXPECT_GE(begun, 1);
  EXPECT_LE(begun, TestPool().Threads());
  EXPECT_EQ(ended, begun);
}

// A Stop before the first read reads nothing; the pool is free again after.
TEST(PartedDigestSteps, StoppedBeforeItBeginsReadsNothing) {
  TTempFolder disk;
  const std::string bytes = RandomText(200 * Kib + 3);
  const std::string path = disk.MakeFile("big.bin");
  WriteWholeFile(path, bytes);
  const TReadBuffer buffer(4 * Kib);
  TReadableFile file;
  OpenAsTested(path, file);
  bool fed = false;
  const TReadSteps stopped{[] { return false; }, [&](std::int64_t) { fed = true; }};
  const TFileDigest digest = ReadFileDigestInParts(file, TestPool(), buffer, stopped, SmallParts);
  EXPECT_EQ(digest.End, reStopped);
  EXPECT_FALSE(fed);

  TReadableFile again;
  OpenAsTested(path, again);
  const TReadSteps calm{[] { return true; }, [](std::int64_t) {}};
  EXPECT_EQ(ReadFileDigestInParts(again, TestPool(), buffer, calm, SmallParts).Text, OneStreamDigest(bytes));
}

// A file written to or cut short while its parts are read has no digest.
struct TChangeWhileRead {
  const char* Name;
  void (*Change)(const std::string& path);
};

class PartedDigestChanged : public testing::TestWithParam<TChangeWhileRead> {};

TEST_P(PartedDigestChanged, HasNoDigest) {
  TTempFolder disk;
  const std::string path = disk.MakeFile("big.bin");
  WriteWholeFile(path, RandomText(400 * Kib));
  timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  const TReadBuffer buffer(4 * Kib);
  TReadableFile file;
  OpenAsTested(path, file);
  bool changed = false;
  const TReadSteps steps{[] { return true; },
                         [&](std::int64_t) {
                           if (!std::exchange(changed, true)) GetParam().Change(path);
                         }};
  const TFileDigest digest = ReadFileDigestInParts(file, TestPool(), buffer, steps, SmallParts);
  EXPECT_EQ(digest.End, reChanged);
  EXPECT_TRUE(digest.Text.empty());
}

INSTANTIATE_TEST_SUITE_P(
    WhileRead, PartedDigestChanged,
    testing::Values(
        TChangeWhileRead{"Touched", [](const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); }},
        TChangeWhileRead{"CutShort", [](const std::string& path) { ::truncate(path.c_str(), 10 * Kib); }}),
    [](const testing::TestParamInfo<TChangeWhileRead>& info) { return std::string(info.param.Name); });

TEST(PartedDigestChoice, OnlyBlake3AndOnlyLargeFiles) {
  constexpr TPartShape shape{4 << 20, 16 << 20};
  EXPECT_TRUE(DigestsInParts(daBLAKE3, 16 << 20, shape));
  EXPECT_FALSE(DigestsInParts(daBLAKE3, (16 << 20) - 1, shape));
  EXPECT_FALSE(DigestsInParts(daSHA256, 1 << 30, shape));
  EXPECT_FALSE(DigestsInParts(daMD5, 1 << 30, shape));
}

}  // namespace
