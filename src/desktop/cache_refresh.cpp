#include "desktop/cache_refresh.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>

namespace {

std::string FindTool(const std::string& name, const std::string& searchPath) {
  std::istringstream folders(searchPath);
  std::string folder;
  while (std::getline(folders, folder, ':')) {
    if (folder.empty() || folder.front() != '/') continue;  // a relative PATH entry would depend on the working folder
    std::string candidate = folder + "/" + name;
    struct stat info {};
    if (::stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

void WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
}

// Runs in a process of its own, a grandchild of the window: only calls that are
// safe after fork() in a threaded program.
[[noreturn]] void RunTools(const std::vector<std::vector<char*>>& argvs, int quiet) {
  // The window's standard streams may be a pipe someone reads to its end; a tool
  // that hangs must not hold it open.
  for (int stream = 0; stream < 3; ++stream) ::dup2(quiet, stream);
  for (const std::vector<char*>& argv : argvs) {
    pid_t tool = ::fork();
    if (tool == 0) {
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    if (tool > 0) WaitFor(tool);
  }
  ::_exit(0);  // closes the pipe's writing end: the window sees the tools are done
}

// True when `pipe` reached its end before `bound` ran out.
bool WaitForEnd(int pipe, std::chrono::milliseconds bound) {
  auto deadline = std::chrono::steady_clock::now() + bound;
  for (;;) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd poll{pipe, POLLIN, 0};
    int ready = ::poll(&poll, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char byte;
    ssize_t read = ::read(pipe, &byte, 1);
    if (read == 0) return true;
    if (read < 0 && errno != EINTR) return false;
  }
}

}  // namespace

std::vector<TToolCommand> RefreshCommands(const TDesktopEnv& env, const std::string& searchPath) {
  std::vector<TToolCommand> wanted = {
      {"update-mime-database", env.DataHome + "/mime"},
      {"update-desktop-database", "-q", env.DataHome + "/applications"},
  };
  // An icon cache is trusted for as long as its theme folder's own time stamp is
  // older, and adding an icon below it does not touch that stamp: a cache made
  // here would hide every icon another program adds later. So only a cache that
  // is already there is kept current. -t: the user's hicolor folder has no
  // index.theme of its own.
  std::string icons = env.DataHome + "/icons/hicolor";
  struct stat cache {};
  if (::stat((icons + "/icon-theme.cache").c_str(), &cache) == 0)
    wanted.push_back({"gtk-update-icon-cache", "-q", "-t", "-f", icons});
  std::vector<TToolCommand> commands;
  for (TToolCommand& command : wanted) {
    command[0] = FindTool(command[0], searchPath);
    if (!command[0].empty()) commands.push_back(std::move(command));
  }
  return commands;
}

bool RunDetached(const std::vector<TToolCommand>& commands, std::chrono::milliseconds bound) {
  if (commands.empty()) return true;
  // Made before forking: the child of a threaded process must not allocate.
  std::vector<TToolCommand> copies = commands;
  std::vector<std::vector<char*>> argvs;
  for (TToolCommand& command : copies) {
    std::vector<char*>& argv = argvs.emplace_back();
    for (std::string& word : command) argv.push_back(word.data());
    argv.push_back(nullptr);
  }
  int quiet = ::open("/dev/null", O_RDWR | O_CLOEXEC);
  int done[2];
  if (quiet < 0 || ::pipe2(done, O_CLOEXEC) != 0) {
    if (quiet >= 0) ::close(quiet);
    return false;
  }
  // Two forks: the middle process ends at once, so the tools' runner belongs to
  // init, which reaps it whenever it ends; the window never waits on it.
  pid_t middle = ::fork();
  if (middle == 0) {
    if (::fork() == 0) {
      ::close(done[0]);
      RunTools(argvs, quiet);
    }
    ::_exit(0);
  }
  ::close(done[1]);
  ::close(quiet);
  bool ended = false;
  if (middle > 0) {
    WaitFor(middle);
    ended = WaitForEnd(done[0], bound);
  }
  ::close(done[0]);
  return ended;
}

bool RefreshDesktopCaches(const TDesktopEnv& env, const std::string& searchPath, std::chrono::milliseconds bound) {
  return RunDetached(RefreshCommands(env, searchPath), bound);
}
