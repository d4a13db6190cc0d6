// Names relative to the working folder, as a file manager hands them to a script
// it runs in the folder on show: they load as the full paths they name.

#include <unistd.h>

#include <filesystem>

#include "window_fixture.h"

namespace {

// Works in `folder` until it goes out of scope.
class TWorkingFolder final {
 public:
  explicit TWorkingFolder(const std::string& folder) : FBefore(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~TWorkingFolder() { std::filesystem::current_path(FBefore); }

 private:
  std::filesystem::path FBefore;
};

TEST_F(TWindowTest, RelativeNamesOnTheCommandLineLoadAsFullPaths) {
  std::string photos = Disk.MakeFolder("photos");
  Disk.MakeFile("photos/a.jpg", 3);
  std::string notes = Disk.MakeFile("notes.txt", 5);
  {
    TWorkingFolder here(Disk.Path());
    Window.FormActivate({"photos", "./notes.txt"});
  }
  EXPECT_TRUE(Port.Messages.empty());
  std::vector<std::string> roots = RootNames(Window.vst());
  std::sort(roots.begin(), roots.end());
  EXPECT_EQ(roots, (std::vector<std::string>{notes, photos}));

  // Run from another working folder: the files are found and the list is saved in place.
  Choose(abMD5);
  Window.btnRunClick();
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Marks(Window.vst()), "photos:0 a.jpg:2 notes.txt:2");
  EXPECT_TRUE(std::filesystem::is_regular_file(Disk.At("photos/photos.foh")));
}

TEST_F(TWindowTest, RelativeListNameOnTheCommandLineIsChecked) {
  std::string list = LoadCheckList();
  TScriptedPort port;
  TMainWindow started{port, Dates};
  started.FormCreate();
  {
    TWorkingFolder here(Disk.At("checked"));
    started.FormActivate({"checked.foh"});
  }
  ASSERT_EQ(started.inKind(), vkCheck);
  EXPECT_EQ(RootNames(started.vst()), std::vector<std::string>{Disk.At("checked")});
  started.btnRunClick();
  EXPECT_EQ(Marks(started.vst()), "checked:0 a.txt:3 b.txt:3");
}

}  // namespace
