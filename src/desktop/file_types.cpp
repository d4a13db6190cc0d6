#include "desktop/file_types.h"

#include <sys/stat.h>

#include <algorithm>
#include <optional>

#include "desktop/disk_writes.h"
#include "desktop/embedded_files.h"
#include "desktop/exec_line.h"
#include "desktop/key_file.h"

namespace {

constexpr std::string_view EntryGroup = "Desktop Entry";
constexpr std::string_view DefaultsGroup = "Default Applications";
constexpr std::string_view IconFolder = "icons/";
constexpr unsigned FileMode = 0644;

// A file the registration wants on disk with these bytes.
struct TWantedFile {
  std::string Path;
  std::string Bytes;
};

// Links followed: a dangling link counts as missing, and a write goes through it.
bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool DeclaresListTypes(std::string_view package) {
  for (std::string_view needle :
       {"type=\"application/x-veltrane-foh\"", "pattern=\"*.foh\"", "type=\"application/x-veltrane-hsh\"",
        "pattern=\"*.hsh\"", "type=\"text/x-veltrane-checksums\"", "pattern=\"*.sfv\""})
    if (package.find(needle) == std::string_view::npos) return false;
  return true;
}

void WantMimePackage(const TDesktopEnv& env, std::vector<TWantedFile>& wanted) {
  std::string path = env.DataHome + "/mime/packages/veltrane.xml";
  std::optional<std::string> package = ReadSmallFile(path);
  if (!package || !DeclaresListTypes(*package)) wanted.push_back({path, std::string(EmbeddedFile("veltrane.xml"))});
}

void WantIcons(const TDesktopEnv& env, std::vector<TWantedFile>& wanted) {
  for (const TEmbeddedFile& file : EmbeddedFiles()) {
    if (!file.Name.starts_with(IconFolder)) continue;
    std::string path = env.DataHome + "/" + std::string(file.Name);
    if (ReadSmallFile(path) != file.Bytes) wanted.push_back({path, std::string(file.Bytes)});
  }
}

bool StartsProgram(const TKeyFile& entry, const std::string& program) {
  std::optional<std::string> exec = entry.Value(EntryGroup, "Exec");
  std::optional<std::vector<std::string>> words = exec ? ExecArguments(*exec) : std::nullopt;
  return words && !words->empty() && words->front() == program;
}

// An entry of an older version also claimed folders, which could make the
// program the desktop's folder opener; such an entry is written afresh.
bool ClaimsFolders(const TKeyFile& entry) {
  std::optional<std::string> types = entry.Value(EntryGroup, "MimeType");
  if (!types) return false;
  std::vector<std::string> list = ListItems(UnescapeString(*types));
  return std::find(list.begin(), list.end(), "inode/directory") != list.end();
}

void WantDesktopEntry(const std::string& program, const TDesktopEnv& env, std::vector<TWantedFile>& wanted,
                      std::vector<std::string>& problems) {
  std::string path = env.DataHome + "/applications/" + std::string(DesktopEntryName);
  std::optional<std::string> text = ReadSmallFile(path);
  if (text) {
    TKeyFile entry(*text);
    if (StartsProgram(entry, program) && !ClaimsFolders(entry)) return;
  }
  std::string fresh = UserDesktopEntry(program);
  if (fresh.empty())
    problems.push_back("the program's path cannot be written into a desktop entry: " + program);
  else
    wanted.push_back({path, std::move(fresh)});
}

// Any program named as the default, ours or another the user chose, stands.
bool HasDefault(const std::optional<std::string>& value) {
  return value && !ListItems(UnescapeString(*value)).empty();
}

void WantDefaults(const TDesktopEnv& env, std::vector<TWantedFile>& wanted, std::vector<std::string>& problems) {
  // A dotfile manager may keep the list as a link to its own copy: that copy is the one to change.
  std::string path = LinkedFile(env.ConfigHome + "/mimeapps.list");
  std::optional<std::string> text = ReadSmallFile(path);
  // Other programs' associations live in this file too: never write over one we could not read.
  if (!text && Exists(path)) {
    problems.push_back("cannot read " + path);
    return;
  }
  TKeyFile list(text.value_or(""));
  bool changed = false;
  for (std::string_view type : {FohType, HshType}) {
    if (HasDefault(list.Value(DefaultsGroup, type))) continue;
    list.SetValue(DefaultsGroup, type, std::string(DesktopEntryName) + ";");
    changed = true;
  }
  if (changed) wanted.push_back({path, list.Text()});
}

}  // namespace

std::string RegistrationFailureText(const TRegistration& registration) {
  // A home that cannot be written at all fails every file; the first lines say why.
  constexpr std::size_t ShownProblems = 8;
  const std::vector<std::string>& problems = registration.Problems;
  if (problems.empty()) return {};
  std::string text = "The hash list types could not be registered with the desktop:\n";
  for (std::size_t i = 0; i < problems.size() && i < ShownProblems; ++i) text += "\n" + problems[i];
  if (problems.size() > ShownProblems)
    text += "\n... and " + std::to_string(problems.size() - ShownProblems) + " more.";
  return text;
}

std::string UserDesktopEntry(const std::string& program) {
  std::optional<std::string> exec = ExecValue(program, "%F");
  if (!exec) return {};
  TKeyFile entry(EmbeddedFile("veltrane.desktop"));
  entry.SetValue(EntryGroup, "Exec", *exec);
  entry.SetValue(EntryGroup, "TryExec", EscapeString(program));
  return entry.Text();
}

TRegistration RegisterFileTypes(const std::string& program, const TDesktopEnv& env) {
  TRegistration outcome;
  if (!IsRegularFile(program)) {
    outcome.Problems.push_back("the program is not at " + program);
    return outcome;
  }
  if (env.DataHome.empty() || env.ConfigHome.empty()) {
    outcome.Problems.push_back("no home folder to register the file types in");
    return outcome;
  }
  std::vector<TWantedFile> wanted;
  WantMimePackage(env, wanted);
  WantIcons(env, wanted);
  WantDesktopEntry(program, env, wanted, outcome.Problems);
  WantDefaults(env, wanted, outcome.Problems);
  for (const TWantedFile& file : wanted) {
    std::string problem = ReplaceFile(file.Path, file.Bytes, FileMode);
    if (problem.empty())
      outcome.Written = true;
    else
      outcome.Problems.push_back(std::move(problem));
  }
  if (outcome.Written && env.Refresh) env.Refresh(env);
  return outcome;
}
