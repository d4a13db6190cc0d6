/*
 * Reads small regular files without blocking and replaces files and links atomically. A new file
 * is first written under a unique temporary name in the target's folder and then renamed over the
 * target, so a reader sees either the old bytes or the new ones. A new link is made the same way.
 * Failures come back as text naming the action, the path and the strerror message.
 */
#include "desktop/disk_writes.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "filelist/write_all.h"

namespace fs = std::filesystem;

namespace {

// 1 << 20 is 1048576 bytes, which is 1 MiB.
constexpr std::size_t LargestFile = 1 << 20;

std::string Failure(const std::string& what, const std::string& path, int error) {
  return what + " " + path + ": " + std::strerror(error);
}

// Makes the folder that will hold `path`; empty text on success.
std::string MakeParent(const std::string& path) {
  std::error_code error;
  fs::path parent = fs::path(path).parent_path();
  fs::create_directories(parent, error);
  if (error) return "cannot make the folder " + parent.string() + ": " + error.message();
  return {};
}

// A fresh name beside `path` for a temporary file or link.
std::string TemporaryName(const std::string& path) {
  fs::path place(path);
  std::string name = place.filename().string();
  // For "a/b.list" this gives "a/.b.list.XXXXXX", and mkostemp replaces the six X's. Keeping the
  // name in the same folder keeps the rename on one filesystem.
  return (place.parent_path() / name.insert(0, 1, '.').append(".XXXXXX")).string();
}

}  // namespace

std::optional<std::string> ReadSmallFile(const std::string& path) {
  // O_NONBLOCK lets the open of a FIFO return at once. O_NOCTTY stops a terminal device from
  // becoming the controlling terminal.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<std::size_t>(info.st_size) <= LargestFile) {
    // One byte more than the size, to notice a file that grew while it was read.
    std::string read(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t have = 0;
    for (;;) {
      ssize_t got = ::read(fd, read.data() + have, read.size() - have);
      if (got < 0 && errno == EINTR) continue;
      // Once the buffer is full, the next read asks for zero bytes and returns 0. The size check
      // comes before the end check, so a file that grew past its stat size ends in nullopt. For
      // example, with size 10 the buffer holds 11 bytes, and reaching 11 means the file grew.
      if (got < 0 || have == read.size()) break;
      if (got == 0) {
        bytes = read.substr(0, have);
        break;
      }
      have += static_cast<std::size_t>(got);
    }
  }
  ::close(fd);
  return bytes;
}

std::string LinkedFile(const std::string& path) {
  std::error_code error;
  // A missing path or a status error also counts as not a link, and the path comes back unchanged.
  if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
  // weakly_canonical resolves the whole chain of links even when the final target does not exist
  // yet.
  fs::path target = fs::weakly_canonical(path, error);
  return error ? path : target.string();
}

std::string ReplaceFile(const std::string& target, std::string_view bytes, unsigned mode) {
  if (std::string problem = MakeParent(target); !problem.empty()) return problem;
  std::string temporary = TemporaryName(target);
  // mkostemp creates the file with mode 0600; fchmod then sets the requested mode before the file
  // becomes visible under the target name.
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure("cannot write beside", target, errno);
  bool written = WriteAll(fd, bytes) && ::fchmod(fd, mode) == 0;
  // errno is saved at once because close may overwrite it. A failed close replaces the saved error
  // only when the write itself went well.
  int error = errno;
  if (::close(fd) != 0 && written) {
    written = false;
    error = errno;
  }
  if (written && ::rename(temporary.c_str(), target.c_str()) == 0) return {};
  // The write succeeded, so this errno comes from the failed rename.
  if (written) error = errno;
  ::unlink(temporary.c_str());
  return Failure("cannot write", target, error);
}

std::string ReplaceWithLink(const std::string& path, const std::string& target) {
  if (std::string problem = MakeParent(path); !problem.empty()) return problem;
  // mkstemp finds a free name; the link then takes that name's place.
  std::string temporary = TemporaryName(path);
  int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return Failure("cannot write beside", path, errno);
  ::close(fd);
  ::unlink(temporary.c_str());
  // symlink never overwrites an existing name, so it fails if something else took the freed name
  // in the meantime.
  if (::symlink(target.c_str(), temporary.c_str()) != 0) return Failure("cannot make the link", path, errno);
  // rename replaces an existing file or link without following it, and fails on a folder.
  if (::rename(temporary.c_str(), path.c_str()) == 0) return {};
  int error = errno;
  ::unlink(temporary.c_str());
  return Failure("cannot replace", path, error);
}

std::optional<std::string> LinkTarget(const std::string& path) {
  std::error_code error;
  // read_symlink reports an error for anything that is not a symbolic link.
  fs::path target = fs::read_symlink(path, error);
  if (error) return std::nullopt;
  return target.string();
}

bool IsRegularFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  struct stat info {};
  // Only the owner's execute bit is checked, not the group or other bits.
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & S_IXUSR);
}
