#pragma once
// A user's home in a scratch folder (never the real one), a program file to
// register, and a record of what the registration left on disk.

#include <gtest/gtest.h>
#include <sys/types.h>

#include <functional>
#include <map>
#include <set>
#include <string>

#include "desktop/desktop_env.h"
#include "desktop/file_types.h"
#include "desktop/send_to.h"
#include "temp_folder.h"

// What tells a rewritten file from one left alone: every write makes a new file
// (or link) and renames it into place, so its inode changes.
struct TEntryStamp {
  ino_t Inode;
  std::string Bytes;  // a link's target
  bool operator==(const TEntryStamp&) const = default;
};
using THomeSnapshot = std::map<std::string, TEntryStamp>;  // by path below the home

class TDesktopTest : public ::testing::Test {
 protected:
  // An executable file at `relative` below the scratch folder.
  std::string MakeProgram(const std::string& relative) const;
  TRegistration Register() { return RegisterFileTypes(Program, Env); }
  TSendToOutcome SendTo() { return EnsureSendToShortcut(Program, Env); }
  // Every file and link below the home.
  THomeSnapshot Snapshot() const;
  // Paths below the home that were added, removed or rewritten since `before`.
  std::set<std::string> ChangedSince(const THomeSnapshot& before) const;
  std::string Data(const std::string& relative) const { return Env.DataHome + "/" + relative; }
  std::string Config(const std::string& relative) const { return Env.ConfigHome + "/" + relative; }

  TTempFolder Disk;
  std::string Home = Disk.MakeFolder("home");
  int Refreshes = 0;
  TDesktopEnv Env{Home + "/.local/share", Home + "/.config", [this](const TDesktopEnv&) { ++Refreshes; }};
  std::string Program = MakeProgram("opt/veltrane/veltrane");
};

// Every icon the program carries, as its path below the data folder.
std::set<std::string> IconPaths();
// Everything a first start writes, as paths below the home.
std::set<std::string> FirstStartPaths(const std::string& programName);

std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text, unsigned mode = 0644);
// The words of the Exec key in `group` of the desktop entry at `path`.
std::vector<std::string> ExecWords(const std::string& path, const std::string& group);

// Runs `work` in a child process that cannot write where its user may not (as
// "nobody" when the tests run as root, who could write anywhere) and returns
// what it returned; nullopt when such a child cannot be made.
std::optional<int> RunUnprivileged(const std::function<int()>& work);
