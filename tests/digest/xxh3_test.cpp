// XXH3-128 through the stream the run uses, against the xxhsum tool itself on
// files of each of XXH3's length classes, fed whole and in pieces.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "digest/digest_stream.h"
#include "test_algorithms.h"

namespace {

// Keeps the first 32 characters of the first line xxhsum prints for the file. On failure it
// returns a text no digest can equal, so the comparison fails and shows it.
std::string XxhsumOf(const std::filesystem::path& file) {
  const std::string command = "xxhsum -H2 '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return "popen failed";
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
  pclose(pipe);
  return read ? std::string(line).substr(0, 32) : "no output";
}

std::string StreamedText(const std::vector<std::uint8_t>& data, std::size_t piece) {
  TDigestStream stream(daXXH3_128);
  for (std::size_t at = 0; at < data.size(); at += piece) stream.Update(data.data() + at, std::min(piece, data.size() - at));
  return stream.Finish();
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

class Xxh3AgainstXxhsum : public testing::TestWithParam<std::size_t> {};

TEST_P(Xxh3AgainstXxhsum, GivesXxhsumsDigestWholeAndInPieces) {
  const std::size_t length = GetParam();
  const auto data = RandomBytes(length, static_cast<std::uint32_t>(length) + 28);
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / ("xxh3_" + std::to_string(length));
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before xxhsum reads it.
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  const std::string expected = XxhsumOf(file);
  // Removed before any comparison, so a failing expectation leaves no file behind.
  std::filesystem::remove(file);

  // SIZE_MAX feeds everything in one Update. Pieces of 1 and 239 end at many different offsets,
  // and 65537 splits only the longest file. Only the stream's text is lowered, so xxhsum's output
  // must already be lowercase.
  for (std::size_t piece : {SIZE_MAX, std::size_t{1}, std::size_t{239}, std::size_t{65537}})
    EXPECT_EQ(Lower(StreamedText(data, piece)), expected) << "pieces of " << piece;
}

INSTANTIATE_TEST_SUITE_P(Lengths, Xxh3AgainstXxhsum, testing::Values(0, 1, 240, 241, 1024 * 1024 + 1),
                         [](const testing::TestParamInfo<std::size_t>& info) { return std::to_string(info.param) + "Bytes"; });

TEST(Xxh3Stream, NamesItselfAsListsStoreIt) {
  const TDigestStream stream(daXXH3_128);
  EXPECT_EQ(stream.ListName(), "XXH3-128");
  EXPECT_EQ(stream.DigestLength(), 16);
}

// Finish starts a new message, as it does for every other digest.
TEST(Xxh3Stream, StartsAfreshAfterFinish) {
  TDigestStream stream(daXXH3_128);
  stream.Update("left over", 9);
  stream.Finish();
  // The second Finish has no bytes after the first one, so it must give a fixed text whatever was
  // fed before.
  EXPECT_EQ(stream.Finish(), "99AA06D3014798D86001C324468D497F");
}

}  // namespace
