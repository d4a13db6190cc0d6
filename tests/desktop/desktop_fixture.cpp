/*
 * Helpers behind the desktop tests. A fixture records every file and link under the scratch home
 * by inode and content, so a test can see which paths a registration added, removed or rewrote.
 * Plain file helpers read and write the scratch files, and the set of paths a first start writes
 * is built from the embedded icons. A runner does work in a forked child that has given up root.
 * ChangedSince takes its own fresh snapshot, so a test snapshots before the step it checks and
 * calls ChangedSince after it.
 */
#include "desktop_fixture.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/embedded_files.h"
#include "desktop/exec_line.h"
#include "desktop/key_file.h"

namespace fs = std::filesystem;

// The file is then made executable, so it can stand as the program a registration points at.
std::string TDesktopTest::MakeProgram(const std::string& relative) const {
  std::string path = Disk.MakeFile(relative, 16);
  fs::permissions(path, fs::perms(0755));
  return path;
}

THomeSnapshot TDesktopTest::Snapshot() const {
  THomeSnapshot snapshot;
  // lstat is used, so a link is recorded as a link and not as its target. Folders are skipped, so
  // a folder counts only through what is in it.
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Home)) {
    struct stat info {};
    ::lstat(entry.path().c_str(), &info);
    if (S_ISDIR(info.st_mode)) continue;
    // A link's stamp holds its target text, so a re-pointed link shows as changed.
    std::string bytes = S_ISLNK(info.st_mode) ? fs::read_symlink(entry.path()).string() : ReadText(entry.path());
    snapshot[entry.path().lexically_relative(Home).string()] = {info.st_ino, bytes};
  }
  return snapshot;
}

std::set<std::string> TDesktopTest::ChangedSince(const THomeSnapshot& before) const {
  THomeSnapshot after = Snapshot();
  std::set<std::string> changed;
  for (const auto& [path, stamp] : after)
    if (!before.contains(path) || !(before.at(path) == stamp)) changed.insert(path);
  for (const auto& [path, stamp] : before)
    if (!after.contains(path)) changed.insert(path);
  return changed;
}

std::set<std::string> IconPaths() {
  std::set<std::string> paths;
  // The icons are the embedded files whose names begin with "icons/".
  for (const TEmbeddedFile& file : EmbeddedFiles())
    if (file.Name.starts_with("icons/")) paths.insert(std::string(file.Name));
  return paths;
}

// Five fixed entries, with programName naming the file-manager script and the service menu, plus
// each embedded icon under the data folder.
std::set<std::string> FirstStartPaths(const std::string& programName) {
  std::set<std::string> paths = {".local/share/mime/packages/veltrane.xml",
                                 ".local/share/applications/veltrane.desktop",
                                 ".local/share/nautilus/scripts/" + programName,
                                 ".local/share/kio/servicemenus/" + programName + ".desktop", ".config/mimeapps.list"};
  for (const std::string& icon : IconPaths()) paths.insert(".local/share/" + icon);
  return paths;
}

std::string ReadText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Parent folders are made first. The mode is set after writing, so a script written with 0755 is
// runnable whatever the umask.
void WriteText(const std::string& path, const std::string& text, unsigned mode) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  fs::permissions(path, fs::perms(mode));
}

std::vector<std::string> ExecWords(const std::string& path, const std::string& group) {
  std::optional<std::string> exec = TKeyFile(ReadText(path)).Value(group, "Exec");
  if (!exec) return {};
  // A missing key and an Exec line that cannot be split both give an empty list.
  return ExecArguments(*exec).value_or(std::vector<std::string>{});
}

// The group id is dropped before the user id, because once setuid has run the process can no
// longer change its group. The child leaves by _exit, so the test framework's exit handlers never
// run twice.
std::optional<int> RunUnprivileged(const std::function<int()>& work) {
  constexpr uid_t Nobody = 65534;
  pid_t child = ::fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
      ::_exit(255);
    ::_exit(work());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // Exit status 255 is kept for a failed drop, and a child killed by a signal also gives nullopt.
  // So `work` must return a value from 0 to 254.
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 255) return std::nullopt;
  return WEXITSTATUS(status);
}
