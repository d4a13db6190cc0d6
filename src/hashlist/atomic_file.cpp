#include "hashlist/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>

#include "filelist/node_path.h"
#include "hashlist/list_text.h"

namespace {

constexpr int NameAttempts = 100;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// A short name of its own, so that a long list name cannot make it too long, and
// hidden, since a crash at the wrong moment may leave it behind.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath) {
  static std::uint64_t counter = 0;
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t seed = ticks ^ static_cast<std::uint64_t>(::getpid()) << 32 ^ ++counter * 0x9E3779B97F4A7C15u;
    std::string name = ".veltrane-";
    AppendHex(name, seed, 16);
    tempPath = JoinPath(folder, name + ".tmp");
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

bool WriteDurably(const std::string& tempPath, int fd, std::string_view text) {
  bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
  if (::close(fd) != 0) written = false;
  if (!written) ::unlink(tempPath.c_str());
  return written;
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFileKeepingBackup(const std::string& path, const std::string& backupPath, std::string_view text) {
  std::string folder = FolderOf(path);
  std::string tempPath;
  int fd = CreateTemporaryFile(folder, tempPath);
  if (fd < 0 || !WriteDurably(tempPath, fd, text)) return false;

  // A folder of that name is no earlier list: it stays, and the rename below fails.
  struct stat existing;
  if (::lstat(path.c_str(), &existing) == 0 && !S_ISDIR(existing.st_mode)) {
    ::unlink(backupPath.c_str());
    ::rename(path.c_str(), backupPath.c_str());
  }
  if (::rename(tempPath.c_str(), path.c_str()) != 0) {
    ::unlink(tempPath.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}
