#pragma once
// The desktop keeps caches of the MIME types, the desktop entries and the icons;
// after the registration wrote into them they are rebuilt by the freedesktop
// tools, where the machine has them.

#include <chrono>
#include <string>
#include <vector>

#include "desktop/desktop_env.h"

// How long the window's start waits for the tools at most.
inline constexpr std::chrono::milliseconds RefreshBound{2000};

// One tool's command line: the tool's full path, then its arguments.
using TToolCommand = std::vector<std::string>;

// update-mime-database and update-desktop-database over the folders of `env`,
// and gtk-update-icon-cache where the user's icon folder already has a cache,
// each one found in `searchPath` (a PATH value); tools that are not there are
// left out.
std::vector<TToolCommand> RefreshCommands(const TDesktopEnv& env, const std::string& searchPath);

// Runs `commands` one after the other, away from this process, and waits for
// them no longer than `bound`: true when all of them ended within it. Tools
// still running then go on alone; nothing waits for them and they leave no
// zombie behind.
bool RunDetached(const std::vector<TToolCommand>& commands, std::chrono::milliseconds bound);

// RunDetached(RefreshCommands(env, searchPath), bound).
bool RefreshDesktopCaches(const TDesktopEnv& env, const std::string& searchPath, std::chrono::milliseconds bound);
