/*
 * Runs test code in a forked child that, under root, drops to user and group nobody so that
 * permission bits bind it. The result string comes back through a pipe, which is read to end of
 * file before the child is reaped.
 */
#include "unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr uid_t Nobody = 65534;
// What the child sends when it could not be set up; no work returns it.
constexpr char NotSetUp = '\x01';

}  // namespace

bool BecomeUnprivileged() {
  if (::geteuid() != 0) return true;  // the bits hold already
  // The group calls must come before setuid, because once the process is no longer root it may not
  // change its groups or its group id.
  return ::setgroups(0, nullptr) == 0 && ::setgid(Nobody) == 0 && ::setuid(Nobody) == 0;
}

std::optional<std::string> RunInChild(const std::function<bool()>& setUp, const std::function<std::string()>& work) {
  int channel[2];
  if (::pipe(channel) != 0) return std::nullopt;
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    ::close(channel[0]);
    std::string result = setUp() ? work() : std::string(1, NotSetUp);
    for (std::size_t sent = 0; sent < result.size();) {
      ssize_t n = ::write(channel[1], result.data() + sent, result.size() - sent);
      if (n <= 0) break;
      sent += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(channel[1]);
  std::string result;
  char buffer[4096];
  // End of file comes only once every write end is closed, which is why the parent closed its own
  // copy before reading.
  for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;) result.append(buffer, got);
  ::close(channel[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended with status " + std::to_string(status);
  if (result == std::string(1, NotSetUp)) return std::nullopt;
  return result;
}

std::optional<std::string> RunUnprivileged(const std::string& scratch, const std::function<std::string()>& work) {
  ::chmod(scratch.c_str(), 0755);
  return RunInChild(BecomeUnprivileged, work);
}
