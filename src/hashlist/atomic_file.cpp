#include "hashlist/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <optional>
#include <vector>

#include "filelist/node_path.h"
#include "filelist/write_all.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_recognition.h"
#include "hashlist/list_text.h"

namespace {

constexpr int NameAttempts = 100;
constexpr std::string_view TemporaryPrefix = ".veltrane-";
constexpr std::string_view TemporarySuffix = ".tmp";
constexpr int TemporaryDigits = 16;

TSaveStepProbe StepProbe = nullptr;
bool UnnamedFilesTried = true;

// False, with errno set as a refusing disk sets it, when a test fails this step.
bool Step(std::string_view name) {
  if (!StepProbe || StepProbe(name)) return true;
  errno = EIO;
  return false;
}

std::string FolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SystemReason(int error) { return std::strerror(error); }

// A file-size limit must fail the write with EFBIG, which the save reports and
// cleans up after, rather than end the program part-way through a save. A
// handler the program installed itself is left alone.
void LetFileSizeLimitsFailWrites() {
  static std::once_flag once;
  std::call_once(once, [] {
    struct sigaction current {};
    if (::sigaction(SIGXFSZ, nullptr, &current) == 0 && current.sa_handler == SIG_DFL) ::signal(SIGXFSZ, SIG_IGN);
  });
}

// What stands at a name the save would replace.
struct TNameState {
  enum TUse : std::uint8_t { nuFree, nuOwnList, nuOwnReport, nuTaken, nuUnknown };
  TUse Use = nuFree;
  struct stat Attributes {};
  std::string Reason;  // nuTaken: what stands there; nuUnknown: why it could not be looked at
};

// Links are looked at, never through: a link to a list elsewhere is not ours to
// replace. `isReport`, when given, tells a report of ours from any other file.
TNameState LookAt(const std::string& path, const TOpenFileTest& isReport = {}) {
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
    bool ownReport = same && !ownList && isReport && isReport(fd);
    ::close(fd);
    if (ownList) {
      state.Use = TNameState::nuOwnList;
      state.Reason = "it is a hash list";
    } else if (ownReport) {
      state.Use = TNameState::nuOwnReport;
    } else {
      state.Reason = isReport ? "it is no report of this program" : "it is not a hash list";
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
std::string TemporaryPath(const std::string& folder) {
  static std::uint64_t counter = 0;
  auto ticks = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  std::uint64_t seed = ticks ^ static_cast<std::uint64_t>(::getpid()) << 32 ^ ++counter * 0x9E3779B97F4A7C15u;
  std::string name(TemporaryPrefix);
  AppendHex(name, seed, TemporaryDigits);
  name += TemporarySuffix;
  return JoinPath(folder, name);
}

// A new list's file, written in full and on disk, locked while the save holds it
// so that no other save takes it for a stale one.
class TTemporaryFile final {
 public:
  ~TTemporaryFile() {
    if (FFd >= 0) ::close(FFd);
  }
  const std::string& Path() const { return FPath; }
  // Writes `text`, with the permission bits `mode` when there are any to keep;
  // false with errno set on failure, when nothing of it is left on disk.
  bool Write(const std::string& folder, const TTextSource& text, std::optional<mode_t> mode);

 private:
  bool Fill(const TTextSource& text, std::optional<mode_t> mode);
  bool NameUnnamed(const std::string& folder);
  bool CreateNamed(const std::string& folder);

  int FFd = -1;
  std::string FPath;
};

bool TTemporaryFile::Write(const std::string& folder, const TTextSource& text, std::optional<mode_t> mode) {
  // Where the file system allows, the file gets its name only once it holds the
  // whole list, so a crash never leaves a part of one behind.
  FFd = UnnamedFilesTried ? ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666) : -1;
  if (FFd >= 0) {
    ::flock(FFd, LOCK_EX | LOCK_NB);
    if (!Fill(text, mode)) return false;
    if (NameUnnamed(folder)) return true;
    ::close(FFd);  // no /proc to name it through: write it again under a name
  }
  if (!CreateNamed(folder)) return false;
  if (Fill(text, mode)) return true;
  int error = errno;
  ::unlink(FPath.c_str());
  errno = error;
  return false;
}

bool TTemporaryFile::Fill(const TTextSource& text, std::optional<mode_t> mode) {
  int fd = FFd;
  return Step("write the new list") && text([fd](std::string_view block) { return WriteAll(fd, block); }) &&
         (!mode || ::fchmod(FFd, *mode) == 0) && Step("flush the new list") && ::fsync(FFd) == 0;
}

bool TTemporaryFile::NameUnnamed(const std::string& folder) {
  std::string self = "/proc/self/fd/" + std::to_string(FFd);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    FPath = TemporaryPath(folder);
    if (!Step("name the new list")) return false;
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, FPath.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

bool TTemporaryFile::CreateNamed(const std::string& folder) {
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    FPath = TemporaryPath(folder);
    if (!Step("create the new list")) return false;
    FFd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY, 0666);
    if (FFd >= 0) ::flock(FFd, LOCK_EX | LOCK_NB);
    if (FFd >= 0) return true;
    if (errno != EEXIST) return false;
  }
  return false;
}

// The names a list in `folder` gives the folder's root: the name it was saved
// under and, where a link led there, the folder's own, each as the writer puts
// a name a list cannot hold.
std::vector<std::string> RootNamesOf(const std::string& folder) {
  std::vector<std::string> names{ShownName(RootBodyName(FullPathOf(folder)))};
  if (char* resolved = ::realpath(folder.c_str(), nullptr)) {
    names.push_back(ShownName(RootBodyName(resolved)));
    std::free(resolved);
  }
  return names;
}

// Whether a list that begins with `root` can be one a save of a list in
// `folder` wrote: of the folder itself, or of a file in it.
bool IsRootIn(const TListRoot& root, const std::string& folder, const std::vector<std::string>& folderNames) {
  if (root.Written == TListRoot::rwNone) return true;
  if (root.IsFile) {
    struct stat entry;
    return root.Written == TListRoot::rwPart ||
           (IsListableName(root.Name) && ::lstat(JoinPath(folder, root.Name).c_str(), &entry) == 0);
  }
  return std::ranges::any_of(folderNames, [&root](const std::string& name) {
    return root.Written == TListRoot::rwWhole ? name == root.Name : name.starts_with(root.Name);
  });
}

enum TTemporaryUse : std::uint8_t { tuOwn, tuHeld, tuOther };

// What stands at the temporary name `name` in `folder`: a file a save left,
// one a running save still holds locked, or anything else.
TTemporaryUse TemporaryUseOf(const std::string& folder, const std::vector<std::string>& folderNames,
                             const char* name) {
  int fd = ::open(JoinPath(folder, name).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return tuOther;
  TTemporaryUse use = tuOther;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    use = tuHeld;
  } else if (std::optional<TListRoot> root = ListStartOf(fd); root && IsRootIn(*root, folder, folderNames)) {
    use = tuOwn;
  }
  ::close(fd);
  return use;
}

// Removes what earlier saves left in `folder`; returns the paths at temporary
// names that hold anything else, which stay.
std::vector<std::string> RemoveStaleTemporaryFiles(const std::string& folder) {
  std::vector<std::string> kept;
  DIR* listing = ::opendir(folder.c_str());
  if (!listing) return kept;
  std::vector<std::string> folderNames = RootNamesOf(folder);
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsListTemporaryName(entry->d_name)) continue;
    switch (TemporaryUseOf(folder, folderNames, entry->d_name)) {
      case tuOwn:
        if (Step("remove a stale temporary file")) ::unlinkat(::dirfd(listing), entry->d_name, 0);
        break;
      case tuOther:
        kept.push_back(JoinPath(folder, entry->d_name));
        break;
      case tuHeld:
        break;
    }
  }
  ::closedir(listing);
  std::ranges::sort(kept);
  return kept;
}

// Makes the renames themselves survive a power cut.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

TListSave Failed(int error) { return {TListSave::lsFailed, {}, SystemReason(error)}; }

// The save's answer when `state` forbids writing at `path`; none when it allows it.
std::optional<TListSave> RefusalAt(const std::string& path, const TNameState& state) {
  if (state.Use == TNameState::nuTaken) return TListSave{TListSave::lsNameTaken, path, state.Reason};
  if (state.Use == TNameState::nuUnknown) return TListSave{TListSave::lsFailed, {}, state.Reason};
  return std::nullopt;
}

// A written file that will not be put in place, removed; the failure keeps its reason.
TListSave Discarded(const TTemporaryFile& temporary) {
  int error = errno;
  ::unlink(temporary.Path().c_str());
  return Failed(error);
}

// Puts the written file at `path`: over the file `present` saw there when it is
// still that file, else only while no other has taken the name.
TListSave PutInPlace(const TTemporaryFile& temporary, const std::string& path, const TNameState& present,
                     bool replacing, const std::string& folder) {
  bool placed = replacing && StillThere(path, present) ? ::rename(temporary.Path().c_str(), path.c_str()) == 0
                                                       : RenameWithoutReplacing(temporary.Path(), path);
  if (!placed) return Discarded(temporary);
  SyncFolder(folder);
  return {};
}

// A file system without hard links gets a copy of the previous list instead.
void CopyAsBackup(const std::string& path, const std::string& backupPath, const std::string& folder, mode_t mode) {
  TListText previous;
  try {
    previous = ReadListFile(path);
  } catch (const TListFileError&) {
    return;
  }
  TTemporaryFile copy;
  auto bytes = [&previous](const std::function<bool(std::string_view)>& put) { return put(previous.View()); };
  if (!copy.Write(folder, bytes, mode)) return;
  if (!Step("put the copy at the backup's name") || !RenameWithoutReplacing(copy.Path(), backupPath)) {
    ::unlink(copy.Path().c_str());
  }
}

// The previous list also takes the backup name, replacing an older backup only
// when that is still the list looked at; the list itself stays where it is.
// Failures are not reported: the new list then replaces the previous one
// without a backup, which loses nothing but a list.
void KeepAsBackup(const std::string& path, const std::string& backupPath, const TNameState& list,
                  const TNameState& backup, const std::string& folder) {
  if (backup.Use == TNameState::nuOwnList && StillThere(backupPath, backup)) {
    if (!Step("remove the older backup") || ::unlink(backupPath.c_str()) != 0) return;
  }
  if (!Step("link the backup")) return;
  if (::link(path.c_str(), backupPath.c_str()) == 0) return;
  if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK) {
    CopyAsBackup(path, backupPath, folder, list.Attributes.st_mode & 07777);
  }
}

// A report goes to a free name or over a report of ours; the names a save
// takes for a list, its backup and its temporary files are never free for one,
// or a later save of that list would find them taken.
TNameState LookAtReportPlace(const std::string& path, const TOpenFileTest& isReport) {
  TNameState state = LookAt(path, isReport);
  if (state.Use == TNameState::nuOwnList) state.Use = TNameState::nuTaken;
  if (state.Use != TNameState::nuFree && state.Use != TNameState::nuOwnReport) return state;
  if (HasHashListName(path)) return {TNameState::nuTaken, {}, "the name is kept for hash lists and their backups"};
  if (IsListTemporaryName(LastPathName(path))) {
    return {TNameState::nuTaken, {}, "the name is kept for the temporary files of saves"};
  }
  return state;
}

}  // namespace

TListSave SaveListFile(const std::string& path, const std::string& backupPath, const TTextSource& text) {
  LetFileSizeLimitsFailWrites();
  TNameState list = LookAt(path);
  if (std::optional<TListSave> refusal = RefusalAt(path, list)) return *refusal;
  TNameState backup;
  if (list.Use == TNameState::nuOwnList) {
    backup = LookAt(backupPath);
    if (backup.Use == TNameState::nuTaken) return {TListSave::lsNameTaken, backupPath, backup.Reason};
  }

  std::string folder = FolderOf(path);
  std::vector<std::string> kept = RemoveStaleTemporaryFiles(folder);
  bool replacing = list.Use == TNameState::nuOwnList;
  // A list the user made private stays private.
  std::optional<mode_t> mode;
  if (replacing) mode = list.Attributes.st_mode & 07777;
  TTemporaryFile temporary;
  TListSave save;
  if (!temporary.Write(folder, text, mode)) {
    save = Failed(errno);
  } else {
    if (replacing) KeepAsBackup(path, backupPath, list, backup, folder);
    // The one step that puts the new list in place: the name holds the old list
    // up to the rename and the new one from it on.
    save = Step("rename the new list into place") ? PutInPlace(temporary, path, list, replacing, folder)
                                                  : Discarded(temporary);
  }
  save.KeptTemporaryFiles = std::move(kept);
  return save;
}

TListSave SaveReportFile(const std::string& path, std::string_view text, const TOpenFileTest& isReport) {
  LetFileSizeLimitsFailWrites();
  TNameState report = LookAtReportPlace(path, isReport);
  if (std::optional<TListSave> refusal = RefusalAt(path, report)) return *refusal;
  std::string folder = FolderOf(path);
  bool replacing = report.Use == TNameState::nuOwnReport;
  // A report the user made private stays private.
  std::optional<mode_t> mode;
  if (replacing) mode = report.Attributes.st_mode & 07777;
  TTemporaryFile temporary;
  if (!temporary.Write(
          folder, [text](const auto& put) { return put(text); }, mode))
    return Failed(errno);
  return PutInPlace(temporary, path, report, replacing, folder);
}

TListSave ReportPlaceOf(const std::string& path, const TOpenFileTest& isReport) {
  if (std::optional<TListSave> refusal = RefusalAt(path, LookAtReportPlace(path, isReport))) return *refusal;
  // A folder that is not there, or not ours to write in, would fail the save only after the work.
  if (::access(FolderOf(path).c_str(), W_OK | X_OK) != 0) return Failed(errno);
  return {};
}

bool IsListTemporaryName(std::string_view name) {
  if (name.size() != TemporaryPrefix.size() + TemporaryDigits + TemporarySuffix.size()) return false;
  if (!name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix)) return false;
  std::string_view digits = name.substr(TemporaryPrefix.size(), TemporaryDigits);
  return std::ranges::all_of(digits, [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

bool IsOwnTemporaryFile(const std::string& path) {
  std::string folder = FolderOf(path);
  std::string name(LastPathName(path));
  return IsListTemporaryName(name) && TemporaryUseOf(folder, RootNamesOf(folder), name.c_str()) != tuOther;
}

void SetSaveStepProbe(TSaveStepProbe probe) { StepProbe = probe; }

void SetUnnamedTemporaryFiles(bool tried) { UnnamedFilesTried = tried; }
