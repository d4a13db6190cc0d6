#pragma once
// Where the desktop looks for the user's applications, types, icons and
// defaults, and how it is told that they changed. The window takes all of it
// from its own process; tests point it at a scratch folder.

#include <functional>
#include <optional>
#include <string>

struct TDesktopEnv {
  // $XDG_DATA_HOME: applications/, mime/, icons/, nautilus/scripts/, kio/servicemenus/.
  std::string DataHome;
  // $XDG_CONFIG_HOME: mimeapps.list.
  std::string ConfigHome;
  // Rebuilds the desktop's caches after the registration wrote something. It
  // must not hold up the window's start for long.
  std::function<void(const TDesktopEnv&)> Refresh;
};

// Looks up one environment variable; nullopt when it is not set.
using TEnvLookup = std::function<std::optional<std::string>(const char* name)>;

// The XDG base folders from `lookup`: a variable that is unset, empty or not an
// absolute path counts as unset, and the folder is then under $HOME (or the
// user's home from the password database). No refresh is set. Empty folders
// when no home can be found at all.
TDesktopEnv DesktopEnvFrom(const TEnvLookup& lookup);

// The folders of this process's environment, refreshed by the freedesktop tools
// found on its PATH, waited for no longer than RefreshBound.
TDesktopEnv DesktopEnvFromProcess();

// The full path of the running executable as the kernel reports it (links
// resolved); empty when it cannot be read.
std::string RunningProgramPath();
