// Rebuilding the desktop's caches: which tools run on which folders, and that a
// tool that hangs cannot hold up the start.

#include "desktop/cache_refresh.h"

#include <sys/stat.h>

#include <chrono>
#include <filesystem>

#include "desktop_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class CacheRefresh : public TDesktopTest {
 protected:
  // A stand-in for a tool in the folder "tools": it appends its name and
  // arguments to calls.txt, after running `extra`.
  std::string MakeTool(const std::string& name, const std::string& extra = "") {
    std::string path = Disk.At("tools/" + name);
    WriteText(path, "#!/bin/sh\n" + extra + "\necho " + name + " \"$@\" >> " + Disk.At("calls.txt") + "\n", 0755);
    return path;
  }
  std::string Calls() { return ReadText(Disk.At("calls.txt")); }
};

TEST_F(CacheRefresh, ToolsFoundOnThePathRunOnTheUsersFolders) {
  MakeTool("update-mime-database");
  MakeTool("gtk-update-icon-cache");
  WriteText(Disk.At("tools/update-desktop-database"), "not runnable", 0644);
  std::string path = Disk.At("empty") + "::relative/tools:" + Disk.At("tools");

  std::vector<TToolCommand> commands = RefreshCommands(Env, path);
  ASSERT_EQ(commands.size(), 1u) << "a file that cannot run is no tool, and there is no icon cache to keep";
  WriteText(Data("icons/hicolor/icon-theme.cache"), "");
  commands = RefreshCommands(Env, path);
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0], (TToolCommand{Disk.At("tools/update-mime-database"), Data("mime")}));
  EXPECT_EQ(commands[1],
            (TToolCommand{Disk.At("tools/gtk-update-icon-cache"), "-q", "-t", "-f", Data("icons/hicolor")}));

  EXPECT_TRUE(RefreshDesktopCaches(Env, path, 30s));
  EXPECT_EQ(Calls(), "update-mime-database " + Data("mime") + "\ngtk-update-icon-cache -q -t -f " +
                         Data("icons/hicolor") + "\n");
}

TEST_F(CacheRefresh, NoToolsNothingToWaitFor) { EXPECT_TRUE(RefreshDesktopCaches(Env, Disk.At("none"), 0ms)); }

TEST_F(CacheRefresh, HungToolIsLeftBehind) {
  // It would sleep far past the test's own time limit if anything waited on it.
  MakeTool("update-mime-database", "sleep 20");
  EXPECT_FALSE(RunDetached({{Disk.At("tools/update-mime-database")}}, 100ms));
  EXPECT_FALSE(fs::exists(Disk.At("calls.txt")));
}

TEST_F(CacheRefresh, ToolThatCannotStartEndsTheRunAllTheSame) {
  MakeTool("update-desktop-database");
  EXPECT_TRUE(RunDetached({{Disk.At("tools/missing")}, {Disk.At("tools/update-desktop-database"), "x"}}, 30s));
  EXPECT_EQ(Calls(), "update-desktop-database x\n");
}

}  // namespace
