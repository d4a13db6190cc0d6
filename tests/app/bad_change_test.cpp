// A ".foh" list's date line is when it was made, whatever its file's own time
// says (a list copied without its times): bad files changed after that day are
// modified, those changed with an earlier time kept possibly corrupted.

#include <cstdlib>

#include "app/result_counts.h"
#include "filelist/tree.h"
#include "window_fixture.h"

namespace {

void Touch(const std::string& path, const std::string& date) {
  ASSERT_EQ(std::system(("touch -d '" + date + "' '" + path + "'").c_str()), 0);
}

TEST_F(TWindowTest, BadFilesAreToldApartByTheListsDateLine) {
  std::string folder = Disk.MakeFolder("checked");
  WriteWholeFile(folder + "/a.txt", "abc");
  WriteWholeFile(folder + "/b.txt", "hello");
  // Written on 2014-03-07 by the fixture's dates, its file dated today.
  std::string list = ListAndClear(folder);
  WriteWholeFile(folder + "/a.txt", "abd");
  Touch(folder + "/a.txt", "2014-03-06 23:00");
  WriteWholeFile(folder + "/b.txt", "hellO");
  Touch(folder + "/b.txt", "2014-03-08 01:00");
  Drop({list});
  Window.btnRunClick();

  const TResultDetails* a = Window.vst().ResultDetailsOf(Node("a.txt"));
  const TResultDetails* b = Window.vst().ResultDetailsOf(Node("b.txt"));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->Change, ckTimeKept);
  EXPECT_EQ(b->Change, ckModified);
  TResultCounts counts = CountResults(Window.vst());
  EXPECT_EQ(ResultCountsText(counts), "2 bad (1 modified, 1 possibly corrupted)");
}

}  // namespace
