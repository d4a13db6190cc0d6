// The run on odd trees: files that change under it, and lists whose folders
// the disk no longer holds as they were listed.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>

#include "hashlist/list_algo.h"
#include "unprivileged.h"
#include "window_fixture.h"

namespace {

constexpr std::int64_t Chunk = TMainWindow::ChunkSize;

struct TChange {
  const char* Title;
  std::function<void(const std::string& path)> Act;
};

class ChangedWhileRead : public TWindowTest, public testing::WithParamInterface<TChange> {};

// The change comes after the first chunk has been read; the rest of the file is
// read as the disk test measured it.
TEST_P(ChangedWhileRead, GetsNoDigestAndIsListedAsUnreadable) {
  std::string root = Disk.MakeFolder("data");
  std::string path = root + "/big.bin";
  WriteWholeFile(path, std::string(2 * Chunk + 100, 'x'));
  // An old modification time, so that a change within one tick of the clock still shows.
  timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
  WriteWholeFile(root + "/calm.txt", "abc");
  Drop({root});
  Choose(abMD5);
  bool acted = false;
  Port.OnPump = [&] {
    if (acted || Window.CurrentNode() != Node("big.bin") || Window.vst().ProgressOf(Node("big.bin")) != Chunk) return;
    acted = true;
    GetParam().Act(path);
  };
  Window.btnRunClick();
  Port.OnPump = nullptr;
  ASSERT_TRUE(acted);

  EXPECT_EQ(Marks(Window.vst()), "data:0 big.bin:6 calm.txt:2");
  EXPECT_EQ(Port.ChangedWhileRead, std::vector<std::string>{"big.bin"});
  EXPECT_EQ(Node("big.bin")->Data.Reason, rrChanged);
  std::string list = ReadWholeFile(root + "/data.foh");
  EXPECT_NE(list.find("-----------unreadable----------- \\big.bin\r\n"), std::string::npos) << list;
  EXPECT_EQ(Window.inStatus(), vsEnd);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedWhileRead,
                         testing::Values(TChange{"Shrinks", [](const std::string& p) { ::truncate(p.c_str(), 10); }},
                                         TChange{"Grows",
                                                 [](const std::string& p) {
                                                   int fd = ::open(p.c_str(), O_WRONLY | O_APPEND);
                                                   ASSERT_EQ(::write(fd, "more", 4), 4);
                                                   ::close(fd);
                                                 }},
                                         TChange{"RewrittenInPlace",
                                                 [](const std::string& p) {
                                                   int fd = ::open(p.c_str(), O_WRONLY);
                                                   ASSERT_EQ(::pwrite(fd, "y", 1, 0), 1);
                                                   ::close(fd);
                                                 }}),
                         [](const testing::TestParamInfo<TChange>& info) { return std::string(info.param.Title); });

// A folder that cannot be listed is marked, and the filter bar offers its mark.
TEST_F(TWindowTest, AnUnlistableFolderIsUnreadableAndCountedByTheFilterBar) {
  std::string root = Disk.MakeFolder("data");
  WriteWholeFile(Disk.MakeFile("data/locked/x.txt"), "x");
  WriteWholeFile(root + "/y.txt", "y");
  ::chmod((root + "/locked").c_str(), 0);
  ::chmod(root.c_str(), 0777);  // the list is written by the unprivileged user
  std::optional<std::string> seen = RunUnprivileged(Disk.Path(), [&] {
    Drop({root});
    Choose(abMD5);
    Window.btnRunClick();
    const TResultDetails* why = Window.vst().ResultDetailsOf(Node("locked"));
    return Marks(Window.vst()) + " | " + (HasResult(Port.FilterBar, ncUnreadable) ? "offered" : "not offered") + " | " +
           (why ? std::strerror(why->Error) : "no reason kept");
  });
  if (!seen) GTEST_SKIP() << NoUnprivilegedUser;
  EXPECT_EQ(*seen, "data:0 locked:6 y.txt:2 | offered | " + std::string(std::strerror(EACCES)));
}

}  // namespace
