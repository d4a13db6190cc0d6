// What the user's home may be like: read-only, half made, with files where
// folders belong. Nothing throws, every part that can be written still is, and
// only the send-to step reports a failure (the window's one error box).

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/file_types.h"
#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// The registration makes the missing folders itself. No problems means the failure text is empty.
TEST_F(TDesktopTest, MissingDataFolderIsMade) {
  ASSERT_FALSE(fs::exists(Home + "/.local"));
  TRegistration registration = Register();
  EXPECT_TRUE(registration.Problems.empty());
  EXPECT_EQ(RegistrationFailureText(registration), "") << "nothing to tell";
  EXPECT_EQ(SendTo(), soWritten);
  EXPECT_TRUE(fs::is_regular_file(Data("applications/veltrane.desktop")));
}

TEST_F(TDesktopTest, ReadOnlyHomeEndsInOneReportedFailure) {
  for (const char* folder : {"", "/.local/share", "/.config"}) fs::create_directories(Home + folder);
  // The scratch folder is opened up so that the child, once it is nobody, can get into the home at
  // all.
  fs::permissions(Disk.Path(), fs::perms(0755));  // a child that dropped root must reach the home
  for (const char* folder : {"/.local/share", "/.local", "/.config", ""})
    fs::permissions(Home + folder, fs::perms(0555));

  // Only the exit status crosses the process boundary, so five facts are packed as bits: 1
  // written, 2 problems, 4 send-to failed, 8 refreshed, 16 told "Permission denied". The expected
  // result is 2|4|16, which is 22.
  std::optional<int> result = RunUnprivileged([this] {
    TRegistration registration = Register();
    TSendToOutcome outcome = SendTo();
    bool told = RegistrationFailureText(registration).find(": Permission denied") != std::string::npos;
    return (registration.Written ? 1 : 0) | (registration.Problems.empty() ? 0 : 2) | (outcome == soFailed ? 4 : 0) |
           (Refreshes == 0 ? 0 : 8) | (told ? 16 : 0);
  });
  // Write access is given back before any check or skip, so the scratch folder can still be
  // removed.
  for (const char* folder : {"", "/.local", "/.local/share", "/.config"})
    fs::permissions(Home + folder, fs::perms(0755));
  if (!result) GTEST_SKIP() << "no child process that cannot write could be made";
  EXPECT_EQ(*result, 2 | 4 | 16) << "nothing written, problems listed and told with why, send-to failed, no refresh";
  // Snapshot ignores folders, so an empty one means no file or link was left anywhere under the
  // home.
  EXPECT_TRUE(Snapshot().empty());
}

// A plain file at ".local" blocks every data file, but mimeapps.list under ".config" is still
// written. So the registration reports writing and refreshes once.
TEST_F(TDesktopTest, FileWhereTheDataFolderBelongsLeavesTheConfigWritten) {
  WriteText(Home + "/.local", "not a folder");
  TRegistration registration = Register();
  EXPECT_EQ(registration.Problems.size(), FirstStartPaths("veltrane").size() - 3) << "each data file, once";
  EXPECT_TRUE(registration.Written);
  EXPECT_EQ(Refreshes, 1);
  EXPECT_NE(ReadText(Config("mimeapps.list")).find("veltrane.desktop"), std::string::npos);
  // Both send-to entries live under the data folder, so the step fails, and the blocking file
  // keeps its content.
  EXPECT_EQ(SendTo(), soFailed);
  EXPECT_EQ(ReadText(Home + "/.local"), "not a folder");
}

// A file at "kio" blocks only the service menu, and the file-manager link is still made.
TEST_F(TDesktopTest, OneBlockedSendToEntryStillLeavesTheOther) {
  WriteText(Data("kio"), "a file");
  EXPECT_EQ(SendTo(), soFailed);
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/veltrane")), Program);

  fs::remove(Data("kio"));
  fs::remove(Data("nautilus/scripts/veltrane"));
  // Then the reverse case: a folder with contents sits where the link goes. It is kept, and the
  // service menu is now written with the program and "%F".
  fs::create_directories(Data("nautilus/scripts/veltrane/inside"));  // a folder where the link belongs
  EXPECT_EQ(SendTo(), soFailed);
  EXPECT_TRUE(fs::exists(Data("nautilus/scripts/veltrane/inside")));
  EXPECT_EQ(ExecWords(Data("kio/servicemenus/veltrane.desktop"), "Desktop Action sendTo"),
            (std::vector<std::string>{Program, "%F"}));
}

// Each folder holds something, so it cannot simply be replaced. The two are reported and kept,
// while the other files are still written.
TEST_F(TDesktopTest, FolderWhereAFileBelongsIsReportedAndKept) {
  for (const std::string& path : {Config("mimeapps.list"), Data("applications/veltrane.desktop")})
    fs::create_directories(path + "/inside");
  TRegistration registration = Register();
  EXPECT_EQ(registration.Problems.size(), 2u);
  EXPECT_TRUE(registration.Written) << "the type declarations and the icons";
  EXPECT_TRUE(fs::exists(Config("mimeapps.list/inside")));
  EXPECT_TRUE(fs::exists(Data("applications/veltrane.desktop/inside")));
}

TEST_F(TDesktopTest, UnreadableMimeAppsListIsNeverOverwritten) {
  // Too large to be read whole: another program's associations may be in it.
  std::string huge = "[Default Applications]\n" + std::string(3 << 20, '#') + "\n";
  WriteText(Config("mimeapps.list"), huge);
  TRegistration registration = Register();
  EXPECT_EQ(registration.Problems.size(), 1u);
  EXPECT_EQ(fs::file_size(Config("mimeapps.list")), huge.size());
}

// A FIFO opened for reading would wait for a writer. The registration must finish anyway and leave
// regular files in both places.
TEST_F(TDesktopTest, FifoWhereAnEntryBelongsDoesNotBlockAndIsReplaced) {
  Disk.MakeFifo("home/.local/share/applications/veltrane.desktop");
  Disk.MakeFifo("home/.local/share/kio/servicemenus/veltrane.desktop");
  EXPECT_TRUE(Register().Problems.empty());
  EXPECT_EQ(SendTo(), soWritten);
  EXPECT_TRUE(fs::is_regular_file(Data("applications/veltrane.desktop")));
  EXPECT_TRUE(fs::is_regular_file(Data("kio/servicemenus/veltrane.desktop")));
}

TEST_F(TDesktopTest, PathThatNoDesktopEntryCanHoldIsReported) {
  // Program is reassigned before Register, which reads the member.
  Program = MakeProgram("opt/latin1-\xe9/veltrane");  // not UTF-8
  TRegistration registration = Register();
  ASSERT_EQ(registration.Problems.size(), 1u);
  EXPECT_FALSE(fs::exists(Data("applications/veltrane.desktop")));
  EXPECT_TRUE(registration.Written) << "the rest holds no path";
  // The service-menu entry needs the path in a desktop entry and fails. The script link, a link,
  // is still made.
  EXPECT_EQ(SendTo(), soFailed);
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/veltrane")), Program) << "a link holds any path";
}

TEST_F(TDesktopTest, NoHomeAtAllWritesNothing) {
  // With both folders empty there is nowhere to write: one problem is reported, send-to fails and
  // the refresh is never called.
  Env.DataHome.clear();
  Env.ConfigHome.clear();
  EXPECT_EQ(Register().Problems.size(), 1u);
  EXPECT_EQ(SendTo(), soFailed);
  EXPECT_EQ(Refreshes, 0);
}

}  // namespace
