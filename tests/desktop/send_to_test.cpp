// The send-to entries: a Nautilus script link and a Dolphin service menu, kept
// current, rewritten when stale, and added anew for a renamed executable.

#include <sys/stat.h>

#include <filesystem>

#include "desktop/exec_line.h"
#include "desktop_fixture.h"

namespace fs = std::filesystem;

namespace {

// The group whose Exec line decides whether a service menu is current.
const std::string Action = "Desktop Action sendTo";

// Only the owner's execute bit is checked; the 0644 case below lacks it.
bool IsExecutable(const std::string& path) {
  return (fs::status(path).permissions() & fs::perms::owner_exec) != fs::perms::none;
}

// On a fresh home SendTo makes both entries and reports soWritten without asking for any refresh.
TEST_F(TDesktopTest, SendToEntriesStartTheProgramWithTheChosenPaths) {
  EXPECT_EQ(SendTo(), soWritten);
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/veltrane")), Program);
  std::string menu = Data("kio/servicemenus/veltrane.desktop");
  EXPECT_TRUE(IsExecutable(menu));
  EXPECT_EQ(ExecWords(menu, Action), (std::vector<std::string>{Program, "%F"}));
  EXPECT_NE(ReadText(menu).find("\nName=Send to veltrane\n"), std::string::npos);
  EXPECT_NE(ReadText(menu).find("\nMimeType=all/all;\n"), std::string::npos) << "files and folders alike";
  EXPECT_EQ(Refreshes, 0) << "the file managers read these entries as they are";
}

// A hand-placed service menu, the mode it is written with, and whether SendTo must keep it
// unchanged.
struct TStaleMenu {
  const char* Name;
  std::string Text;  // with PROGRAM standing for the program's path
  unsigned Mode;
  bool Current;
};

void PrintTo(const TStaleMenu& c, std::ostream* out) { *out << c.Name; }

class ServiceMenus : public TDesktopTest, public ::testing::WithParamInterface<TStaleMenu> {};

// The Nautilus link is made correct up front, so the outcome depends on the service menu alone.
TEST_P(ServiceMenus, AreRewrittenWhenTheyStartAnythingElse) {
  const TStaleMenu& c = GetParam();
  std::string text = c.Text;
  // Only the first PROGRAM is replaced, 7 being its length; no case holds it more than once.
  if (std::size_t at = text.find("PROGRAM"); at != std::string::npos) text.replace(at, 7, Program);
  std::string menu = Data("kio/servicemenus/veltrane.desktop");
  WriteText(menu, text, c.Mode);
  fs::create_directories(Data("nautilus/scripts"));
  fs::create_symlink(Program, Data("nautilus/scripts/veltrane"));

  // soCurrent means nothing was written, so the user's file must come back byte for byte.
  EXPECT_EQ(SendTo(), c.Current ? soCurrent : soWritten);
  if (c.Current) {
    EXPECT_EQ(ReadText(menu), text);
  } else {
    // A stale menu is replaced whole by what ServiceMenu builds for this program and name, and
    // made executable again.
    EXPECT_EQ(ReadText(menu), ServiceMenu(Program, "veltrane"));
    EXPECT_TRUE(IsExecutable(menu));
  }
}

// A menu is stale when its Exec adds or drops arguments, takes a single file with %f, starts
// another program, lacks the execute bit or sits outside the sendTo action; an unquoted path and
// the user's own names are accepted.
INSTANTIATE_TEST_SUITE_P(
    Menus, ServiceMenus,
    ::testing::Values(TStaleMenu{"ExtraArguments", "[Desktop Action sendTo]\nExec=\"PROGRAM\" --check %F\n", 0755,
                                 false},
                      TStaleMenu{"NoPaths", "[Desktop Action sendTo]\nExec=\"PROGRAM\"\n", 0755, false},
                      TStaleMenu{"OneFileOnly", "[Desktop Action sendTo]\nExec=\"PROGRAM\" %f\n", 0755, false},
                      TStaleMenu{"OtherProgram", "[Desktop Action sendTo]\nExec=/usr/bin/other %F\n", 0755, false},
                      TStaleMenu{"NotExecutable", "[Desktop Action sendTo]\nExec=\"PROGRAM\" %F\n", 0644, false},
                      TStaleMenu{"ActionMissing", "[Desktop Entry]\nExec=\"PROGRAM\" %F\n", 0755, false},
                      TStaleMenu{"Garbage", std::string("\0\x01\xfe[[[\n=\n\"", 10), 0755, false},
                      TStaleMenu{"Empty", "", 0755, false},
                      // Current though written by hand: the action starts the program with %F and nothing else.
                      TStaleMenu{"OwnWording",
                                 "[Desktop Entry]\nType=Service\n\n[Desktop Action sendTo]\nName=Digest it\n"
                                 "Exec=PROGRAM %F\n",
                                 0755, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// A link to another program, a dangling link, a relative link and a plain script are each replaced
// by a symlink to the program.
TEST_F(TDesktopTest, NautilusScriptIsPointedBackAtTheProgram) {
  std::string script = Data("nautilus/scripts/veltrane");
  std::string elsewhere = MakeProgram("old/veltrane");
  auto asLink = [&](const std::string& target) { fs::create_symlink(target, script); };
  const std::function<void()> stale[] = {
      [&] { asLink(elsewhere); },
      [&] { asLink(Disk.At("gone/veltrane")); },
      [&] { asLink("veltrane"); },  // relative: not the program's full path
      [&] { WriteText(script, "#!/bin/sh\nexec veltrane \"$@\"\n", 0755); },
  };
  for (const std::function<void()>& make : stale) {
    // create_symlink fails if the path already exists, so the directory is cleared before each
    // case.
    fs::remove_all(Data("nautilus"));
    fs::create_directories(Data("nautilus/scripts"));
    make();
    SendTo();
    EXPECT_TRUE(fs::is_symlink(script));
    EXPECT_EQ(fs::read_symlink(script), Program);
  }
}

// The executable's file name names the send-to entries: renaming it adds a Hashes link and menu,
// while the desktop entry keeps its veltrane name and is rewritten for the new path.
TEST_F(TDesktopTest, RenamedExecutableAddsItsOwnEntriesAndLeavesTheOld) {
  Register();
  SendTo();
  THomeSnapshot before = Snapshot();

  std::string renamed = Disk.At("opt/veltrane/Hashes");
  // Moves the real file, so nothing is left at the old path.
  fs::rename(Program, renamed);
  Program = renamed;
  Register();
  EXPECT_EQ(SendTo(), soWritten);

  // The veltrane link and menu are not in this set, so the old entries are not rewritten.
  EXPECT_EQ(ChangedSince(before),
            (std::set<std::string>{".local/share/applications/veltrane.desktop", ".local/share/nautilus/scripts/Hashes",
                                   ".local/share/kio/servicemenus/Hashes.desktop"}));
  EXPECT_EQ(fs::read_symlink(Data("nautilus/scripts/Hashes")), renamed);
  EXPECT_EQ(ExecWords(Data("kio/servicemenus/Hashes.desktop"), Action), (std::vector<std::string>{renamed, "%F"}));
  // The menu's visible name follows the executable's file name.
  EXPECT_NE(ReadText(Data("kio/servicemenus/Hashes.desktop")).find("Name=Send to Hashes\n"), std::string::npos);
}

// With nothing at the program path, neither call writes or refreshes; Register reports a single
// problem instead.
TEST_F(TDesktopTest, MissingProgramWritesNothing) {
  Program = Disk.At("opt/veltrane/gone");
  EXPECT_EQ(SendTo(), soNoProgram);
  TRegistration registration = Register();
  EXPECT_FALSE(registration.Written);
  EXPECT_EQ(registration.Problems.size(), 1u);
  EXPECT_EQ(Refreshes, 0);
  // An empty snapshot: the home holds no files at all afterwards.
  EXPECT_TRUE(Snapshot().empty());
}

}  // namespace
