// What the desktop itself makes of the written files, asked through the
// freedesktop tools where the machine has them (desktop-file-utils, xdg-utils,
// shared-mime-info); each test is skipped where its tool is missing.

#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "desktop/cache_refresh.h"
#include "desktop_fixture.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

struct TToolRun {
  int Status;
  std::string Output;  // standard output and error together
};

bool HasTool(const std::string& name) { return std::system(("command -v " + name + " > /dev/null 2>&1").c_str()) == 0; }

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

class FreedesktopTools : public TDesktopTest {
 protected:
  // Runs `command` as the user whose home is the scratch home.
  TToolRun Run(const std::string& command) const {
    std::string line = "env -i PATH=/usr/local/bin:/usr/bin:/bin HOME=" + Quoted(Home) +
                       " XDG_DATA_HOME=" + Quoted(Env.DataHome) + " XDG_CONFIG_HOME=" + Quoted(Env.ConfigHome) +
                       " XDG_DATA_DIRS=/usr/local/share:/usr/share " + command + " 2>&1";
    TToolRun run{-1, {}};
    FILE* pipe = ::popen(line.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, pipe)) run.Output.append(buffer, got);
    int status = ::pclose(pipe);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!run.Output.empty() && run.Output.back() == '\n') run.Output.pop_back();
    return run;
  }

  // The registration with the real tools, waited for to their end.
  void RegisterAndRefresh() {
    bool refreshed = false;
    Env.Refresh = [&](const TDesktopEnv& env) {
      const char* path = std::getenv("PATH");
      refreshed = RefreshDesktopCaches(env, path ? path : "/usr/bin:/bin", 60s);
    };
    ASSERT_TRUE(Register().Problems.empty());
    ASSERT_TRUE(refreshed);
  }
};

TEST_F(FreedesktopTools, DesktopEntryValidates) {
  if (!HasTool("desktop-file-validate")) GTEST_SKIP() << "no desktop-file-validate";
  Register();
  TToolRun run = Run("desktop-file-validate " + Quoted(Data("applications/veltrane.desktop")));
  EXPECT_EQ(run.Status, 0);
  EXPECT_EQ(run.Output, "");
}

TEST_F(FreedesktopTools, OddProgramPathsMakeValidEntriesThatStayCurrent) {
  if (!HasTool("desktop-file-validate")) GTEST_SKIP() << "no desktop-file-validate";
  for (const char* folder : {"my programs", "\"quoted\" it's", "$HOME `id`", "back\\slash", "100% %F", "ünïcödé"}) {
    Program = MakeProgram(std::string(folder) + "/veltrane");
    Register();
    TToolRun run = Run("desktop-file-validate " + Quoted(Data("applications/veltrane.desktop")));
    EXPECT_EQ(run.Status, 0) << folder << ": " << run.Output;
    EXPECT_EQ(ExecWords(Data("applications/veltrane.desktop"), "Desktop Entry"),
              (std::vector<std::string>{Program, "%F"}));
    EXPECT_FALSE(Register().Written) << folder << ": the entry it wrote must read back as current";
  }
}

TEST_F(FreedesktopTools, NoIconCacheIsMadeWhereThereWasNone) {
  RegisterAndRefresh();
  EXPECT_FALSE(fs::exists(Data("icons/hicolor/icon-theme.cache")));
}

TEST_F(FreedesktopTools, ListsAreKnownByTypeAndOpenWithTheProgram) {
  if (!HasTool("xdg-mime") || !HasTool("update-mime-database")) GTEST_SKIP() << "no xdg-mime or update-mime-database";
  RegisterAndRefresh();
  for (const char* kind : {"foh", "hsh"}) {
    std::string list = Disk.MakeFile(std::string("lists/photos.") + kind, 10);
    std::string type = std::string("application/x-veltrane-") + kind;
    EXPECT_EQ(Run("xdg-mime query filetype " + Quoted(list)).Output, type);
    EXPECT_EQ(Run("xdg-mime query default " + type).Output, "veltrane.desktop");
  }
}

// Folders reach the program through the send-to entries and "Open With", never
// as the desktop's default: an entry of an older version claimed folders too,
// which on a desktop without a folder opener made it the one.
TEST_F(FreedesktopTools, AStartNeverMakesTheProgramTheFolderOpener) {
  if (!HasTool("xdg-mime") || !HasTool("update-desktop-database")) {
    GTEST_SKIP() << "no xdg-mime or update-desktop-database";
  }
  std::string older = UserDesktopEntry(Program);
  std::string types = "MimeType=application/x-veltrane-foh;application/x-veltrane-hsh;";
  older.replace(older.find(types), types.size(), types + "inode/directory;");
  WriteText(Data("applications/veltrane.desktop"), older);
  Run("update-desktop-database " + Quoted(Data("applications")));
  ASSERT_EQ(Run("xdg-mime query default inode/directory").Output, "veltrane.desktop") << "the older entry's fault";

  RegisterAndRefresh();
  EXPECT_EQ(Run("xdg-mime query default inode/directory").Output.find("veltrane"), std::string::npos);
  EXPECT_EQ(ReadText(Data("applications/mimeinfo.cache")).find("inode/directory"), std::string::npos);
  EXPECT_EQ(ReadText(Config("mimeapps.list")).find("inode/directory"), std::string::npos);
}

TEST_F(FreedesktopTools, ChecksumListsAreOfferedButNeverTakenAsDefault) {
  if (!HasTool("xdg-mime") || !HasTool("update-mime-database")) GTEST_SKIP() << "no xdg-mime or update-mime-database";
  RegisterAndRefresh();
  for (const char* name : {"photos.sha256", "SHA256SUMS", "disk.md5", "album.sfv"}) {
    std::string list = Disk.MakeFile(std::string("sums/") + name, 10);
    EXPECT_EQ(Run("xdg-mime query filetype " + Quoted(list)).Output, "text/x-veltrane-checksums") << name;
  }
  EXPECT_EQ(ReadText(Config("mimeapps.list")).find("text/x-veltrane-checksums"), std::string::npos);
}

TEST_F(FreedesktopTools, CachesAreBuiltInTheUsersFolders) {
  WriteText(Data("icons/hicolor/icon-theme.cache"), "an old cache");
  RegisterAndRefresh();
  if (HasTool("update-mime-database")) {
    EXPECT_TRUE(fs::exists(Data("mime/mime.cache")));
  }
  if (HasTool("update-desktop-database")) {
    EXPECT_NE(ReadText(Data("applications/mimeinfo.cache")).find("application/x-veltrane-foh=veltrane.desktop;"),
              std::string::npos);
  }
  if (HasTool("gtk-update-icon-cache")) {
    EXPECT_NE(ReadText(Data("icons/hicolor/icon-theme.cache")), "an old cache");
  }
}

// The desktop starts the registered program with the list's full path; the
// program here is a script that writes down how it was started.
TEST_F(FreedesktopTools, OpeningAListStartsTheProgramWithIt) {
  if (!HasTool("gio") && !HasTool("xdg-open")) GTEST_SKIP() << "neither gio nor xdg-open";
  std::string opened = Disk.At("opened.txt");
  std::string list = Disk.MakeFile("lists/photos.foh", 10);
  for (const char* folder : {"bin", "my programs"}) {
    Program = Disk.At(std::string(folder) + "/veltrane");
    WriteText(Program,
              "#!/bin/sh\nprintf '%s\\n' \"$@\" > " + Quoted(opened + ".part") + "\nmv " + Quoted(opened + ".part") +
                  " " + Quoted(opened) + "\n",
              0755);
    RegisterAndRefresh();
    // xdg-open's own launcher cannot read a quoted Exec line; GIO reads any.
    std::vector<std::string> openers;
    if (HasTool("gio")) openers.push_back("gio open ");
    if (HasTool("xdg-open") && std::string(folder) == "bin") openers.push_back("DISPLAY=:0 xdg-open ");
    for (const std::string& opener : openers) {
      fs::remove(opened);
      EXPECT_EQ(Run(opener + Quoted(list)).Status, 0) << opener;
      // The launcher may return before the program has run.
      for (int wait = 0; wait < 200 && !fs::exists(opened); ++wait) ::usleep(50000);
      EXPECT_EQ(ReadText(opened), list + "\n") << opener << folder;
    }
  }
}

// One start as the window makes it: the running program and this process's own
// environment, with a home of its own.
TEST_F(FreedesktopTools, StartFromTheProcessEnvironmentRegistersTheRunningProgram) {
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HOME", Home.c_str(), 1);
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    std::string program = RunningProgramPath();
    TDesktopEnv env = DesktopEnvFromProcess();
    bool registered = RegisterFileTypes(program, env).Problems.empty();
    ::_exit(registered && EnsureSendToShortcut(program, env) == soWritten ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::string tests = RunningProgramPath();
  EXPECT_EQ(ExecWords(Data("applications/veltrane.desktop"), "Desktop Entry"), (std::vector<std::string>{tests, "%F"}));
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/desktop_tests")), tests);
  if (HasTool("xdg-mime")) {
    EXPECT_EQ(Run("xdg-mime query default application/x-veltrane-hsh").Output, "veltrane.desktop");
  }
}

}  // namespace
