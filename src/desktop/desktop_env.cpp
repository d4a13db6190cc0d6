/*
 * Works out the user's XDG data and config folders from an environment lookup, falling back to the
 * home folder and then to the password database. DesktopEnvFromProcess plugs in the real process
 * environment and adds a Refresh that runs the cache tools found on PATH.
 */
#include "desktop/desktop_env.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "desktop/cache_refresh.h"

namespace {

std::optional<std::string> AbsoluteFolder(const TEnvLookup& lookup, const char* name) {
  std::optional<std::string> value = lookup(name);
  // An empty or relative value is treated as unset, so every folder returned here is absolute.
  if (!value || value->empty() || value->front() != '/') return std::nullopt;
  return value;
}

std::string HomeFolder(const TEnvLookup& lookup) {
  if (std::optional<std::string> home = AbsoluteFolder(lookup, "HOME")) return *home;
  // Falls back to the password database through a fixed buffer; any failure, including a buffer
  // that is too small, ends in the empty result.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/')
    return found->pw_dir;
  return {};
}

std::string BaseFolder(const TEnvLookup& lookup, const char* name, const char* underHome) {
  if (std::optional<std::string> folder = AbsoluteFolder(lookup, name)) return *folder;
  std::string home = HomeFolder(lookup);
  // An empty home stays empty rather than becoming "/.local/share" at the filesystem root, and
  // RegisterFileTypes refuses empty folders.
  return home.empty() ? home : home + underHome;
}

}  // namespace

TDesktopEnv DesktopEnvFrom(const TEnvLookup& lookup) {
  return {BaseFolder(lookup, "XDG_DATA_HOME", "/.local/share"), BaseFolder(lookup, "XDG_CONFIG_HOME", "/.config"),
          nullptr};
}

TDesktopEnv DesktopEnvFromProcess() {
  TDesktopEnv env = DesktopEnvFrom([](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  });
  const char* path = std::getenv("PATH");
  // Used when PATH is unset.
  std::string searchPath = path ? path : "/usr/local/bin:/usr/bin:/bin";
  // The search path is captured by value, so later refreshes look in the PATH read here; whether
  // the tools ended in time is ignored.
  env.Refresh = [searchPath](const TDesktopEnv& written) { RefreshDesktopCaches(written, searchPath, RefreshBound); };
  return env;
}

std::string RunningProgramPath() {
  std::error_code error;
  // This symbolic link exists only where /proc is mounted, as on Linux.
  std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.string();
}
