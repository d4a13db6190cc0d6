#include "hashlist/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include "filelist/node_path.h"
#include "hashlist/foh_format.h"
#include "hashlist/list_recognition.h"
#include "hashlist/list_text.h"

namespace {

constexpr int NameAttempts = 100;
constexpr std::string_view TemporaryPrefix = ".veltrane-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr int TemporaryDigits = 16;

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SystemReason(int error) { return std::strerror(error); }

// What stands at a name the save would replace.
struct TNameState {
  enum TUse : std::uint8_t { nuFree, nuOwnList, nuOtherFile, nuTaken, nuUnknown };
  TUse Use = nuFree;
  struct stat Attributes {};
  std::string Reason;  // nuOtherFile, nuTaken: what stands there; nuUnknown: why it could not be looked at
};

// Links are looked at, never through: a link to a list elsewhere is not ours to replace.
TNameState LookAt(const std::string& path) {
  TNameState state;
  if (::lstat(path.c_str(), &state.Attributes) != 0) {
    if (errno == ENOENT) return state;
    return {TNameState::nuUnknown, {}, SystemReason(errno)};
  }
  state.Use = TNameState::nuTaken;
  if (S_ISLNK(state.Attributes.st_mode)) {
    state.Reason = "it is a link";
  } else if (S_ISDIR(state.Attributes.st_mode)) {
    state.Reason = "it is a folder";
  } else if (!S_ISREG(state.Attributes.st_mode)) {
    state.Reason = "it is no regular file";
  } else {
    int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
      state.Reason = "it cannot be read to tell whether it is a hash list (" + SystemReason(errno) + ")";
      return state;
    }
    // The file opened must be the one looked at, or it proves nothing about the name.
    struct stat opened;
    bool same = ::fstat(fd, &opened) == 0 && opened.st_dev == state.Attributes.st_dev &&
                opened.st_ino == state.Attributes.st_ino;
    bool ownList = same && IsOpenHashListFile(fd, path);
    ::close(fd);
    if (ownList) {
      state.Use = TNameState::nuOwnList;
    } else if (same) {
      state.Use = TNameState::nuOtherFile;
      state.Reason = "it is not a hash list";
    } else {
      state.Reason = "it is not a hash list";
    }
  }
  return state;
}

// Whether `path` still names the file that `state` looked at.
bool StillThere(const std::string& path, const TNameState& state) {
  struct stat now;
  return ::lstat(path.c_str(), &now) == 0 && now.st_dev == state.Attributes.st_dev &&
         now.st_ino == state.Attributes.st_ino;
}

// A rename that never replaces what may have come to stand at `to` meanwhile.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: look first, leaving only a short race.
  struct stat existing;
  if (::lstat(to.c_str(), &existing) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// A short name of its own, so that a long list name cannot make it too long, and
// hidden, since a crash at the wrong moment may leave it behind.
int CreateTemporaryFile(const std::string& folder, std::string& tempPath) {
  static std::uint64_t counter = 0;
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::uint64_t seed = ticks ^ static_cast<std::uint64_t>(::getpid()) << 32 ^ ++counter * 0x9E3779B97F4A7C15u;
    std::string name(TemporaryPrefix);
    AppendHex(name, seed, TemporaryDigits);
    name += TemporarySuffix;
    tempPath = JoinPath(folder, name);
    int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    // Held until the file is in place, so that no other save takes it for a stale one.
    if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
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

// A file a crashed save left behind: of the temporary name, a regular file that
// holds nothing or the start of a list, and locked by no save still writing it.
bool IsStaleTemporaryFile(int folderFd, const char* name) {
  int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat attributes;
  char start[FohTitleLine.size()];
  bool stale = ::fstat(fd, &attributes) == 0 && S_ISREG(attributes.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (stale) {
    ssize_t got = ::pread(fd, start, sizeof start, 0);
    stale = got >= 0 && got == std::min<ssize_t>(attributes.st_size, sizeof start) &&
            FohTitleLine.starts_with(std::string_view(start, static_cast<std::size_t>(got)));
  }
  ::close(fd);
  return stale;
}

void RemoveStaleTemporaryFiles(const std::string& folder) {
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (IsListTemporaryName(entry->d_name) && IsStaleTemporaryFile(::dirfd(listing), entry->d_name)) {
      ::unlinkat(::dirfd(listing), entry->d_name, 0);
    }
  }
  ::closedir(listing);
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TListSave Failed(int error) { return {TListSave::lsFailed, {}, SystemReason(error)}; }

// The previous list goes to the backup name, replacing an older backup only when
// that is still the list looked at. Failures are not reported: the new list then
// replaces the previous one without a backup, which loses nothing but a list.
void KeepAsBackup(const std::string& path, const std::string& backupPath, const TNameState& backup) {
  if (backup.Use == TNameState::nuOwnList && StillThere(backupPath, backup)) {
    ::rename(path.c_str(), backupPath.c_str());
  } else {
    RenameWithoutReplacing(path, backupPath);
  }
}

// Writes `text` to a temporary file beside `path` and flushes it; then, after
// `beforeRename`, renames it to `path`, replacing only the file `existing` looked
// at and only when it is of a kind that may be replaced.
TListSave PutInPlace(const std::string& path, const TNameState& existing, const TTextSource& text,
                     const std::function<void()>& beforeRename) {
  std::string folder = FolderOf(path);
  std::string tempPath;
  int fd = CreateTemporaryFile(folder, tempPath);
  if (fd < 0) return Failed(errno);
  // A file the user made private stays private.
  bool replaces = existing.Use == TNameState::nuOwnList || existing.Use == TNameState::nuOtherFile;
  if (replaces) ::fchmod(fd, existing.Attributes.st_mode & 07777);
  int error = 0;
  if (!text([fd](std::string_view block) { return WriteAll(fd, block); }) || ::fsync(fd) != 0) {
    error = errno;
  } else {
    beforeRename();
    bool placed = RenameWithoutReplacing(tempPath, path);
    // The previous file could not be moved aside and still stands there: it is replaced.
    if (!placed && errno == EEXIST && replaces && StillThere(path, existing)) {
      placed = ::rename(tempPath.c_str(), path.c_str()) == 0;
    }
    if (!placed) error = errno;
  }
  if (error != 0) ::unlink(tempPath.c_str());
  ::close(fd);
  if (error != 0) return Failed(error);
  SyncFolder(folder);
  return {};
}

}  // namespace

TListSave SaveListFile(const std::string& path, const std::string& backupPath, const TTextSource& text) {
  TNameState list = LookAt(path);
  if (list.Use == TNameState::nuTaken || list.Use == TNameState::nuOtherFile) {
    return {TListSave::lsNameTaken, path, list.Reason};
  }
  if (list.Use == TNameState::nuUnknown) return {TListSave::lsFailed, {}, list.Reason};
  TNameState backup;
  if (list.Use == TNameState::nuOwnList) {
    backup = LookAt(backupPath);
    if (backup.Use == TNameState::nuTaken || backup.Use == TNameState::nuOtherFile) {
      return {TListSave::lsNameTaken, backupPath, backup.Reason};
    }
  }

  RemoveStaleTemporaryFiles(FolderOf(path));
  return PutInPlace(path, list, text, [&] {
    if (list.Use == TNameState::nuOwnList) KeepAsBackup(path, backupPath, backup);
  });
}

TListSave SaveReportFile(const std::string& path, std::string_view text) {
  TNameState report = LookAt(path);
  if (report.Use == TNameState::nuOwnList) return {TListSave::lsNameTaken, path, "it is a hash list"};
  if (report.Use == TNameState::nuTaken) return {TListSave::lsNameTaken, path, report.Reason};
  if (report.Use == TNameState::nuUnknown) return {TListSave::lsFailed, {}, report.Reason};
  return PutInPlace(
      path, report, [text](const auto& put) { return put(text); }, [] {});
}

bool IsListTemporaryName(std::string_view name) {
  if (name.size() != TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size()) return false;
  if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) return false;
  std::string_view digits = name.substr(TemporaryPrefix.size(), TemporaryDigits);
  return std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}
