// A map of a file that another program cuts short raises SIGBUS on the pages
// it lost: under UseMappedBytes that ends the use, not the program, and a
// fault outside it still ends the program as it always did.
#include "filelist/mapped_bytes.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <numeric>

#include "temp_folder.h"

namespace {

constexpr std::size_t MapBytes = 64 * 1024;

void AddUp(void* sum, const std::uint8_t* bytes, std::size_t count) {
  *static_cast<std::uint64_t*>(sum) = std::accumulate(bytes, bytes + count, *static_cast<std::uint64_t*>(sum));
}

class MappedBytes : public testing::Test {
 protected:
  void SetUp() override {
    path_ = disk_.MakeFile("mapped.bin", MapBytes);
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd_, 0);
  }
  void TearDown() override { ::close(fd_); }

  TTempFolder disk_;
  std::string path_;
  int fd_ = -1;
};

TEST_F(MappedBytes, AFileCutShortUnderTheMapFailsTheUseAndNothingElse) {
  // From an odd offset, so that the map starts before the bytes asked for.
  const TMappedBytes map(fd_, 100, MapBytes - 100);
  ASSERT_TRUE(map.IsMapped());
  std::uint64_t sum = 0;
  EXPECT_TRUE(UseMappedBytes(map.Data(), MapBytes - 100, AddUp, &sum));
  EXPECT_TRUE(map.Populate(0, MapBytes - 100));

  ASSERT_EQ(::ftruncate(fd_, 4096), 0);
  EXPECT_FALSE(map.Populate(8192, 100));
  EXPECT_FALSE(UseMappedBytes(map.Data() + 8192, 100, AddUp, &sum));
  // The thread goes on as before: the bytes still in the file are usable,
  // and the next fault is caught as the first was.
  EXPECT_TRUE(UseMappedBytes(map.Data(), 1000, AddUp, &sum));
  EXPECT_FALSE(UseMappedBytes(map.Data() + 5000, 100, AddUp, &sum));
}

TEST_F(MappedBytes, AFaultOutsideTheUseStillEndsTheProgram) {
  const TMappedBytes map(fd_, 0, MapBytes);
  ASSERT_TRUE(map.IsMapped());
  std::uint64_t sum = 0;
  ASSERT_TRUE(UseMappedBytes(map.Data(), MapBytes, AddUp, &sum));
  ASSERT_EQ(::ftruncate(fd_, 0), 0);
  EXPECT_DEATH(static_cast<void>(*reinterpret_cast<const volatile std::uint8_t*>(map.Data() + 8192)), "");
}

}  // namespace
