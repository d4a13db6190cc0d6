/*
 * Keeps two send-to entries under the user's data folder in step with the program's path,
 * rewriting each only when it does not already run that program. The Nautilus entry is judged by
 * its link target, and the Dolphin entry by its Exec words and executable bit. Both are written
 * through the disk helpers, whose empty result counts as success, and their states fold into one
 * outcome.
 */
#include "desktop/send_to.h"

#include <filesystem>
#include <optional>
#include <vector>

#include "desktop/disk_writes.h"
#include "desktop/exec_line.h"
#include "desktop/key_file.h"

namespace {

constexpr std::string_view ActionGroup = "Desktop Action sendTo";
constexpr unsigned ServiceMenuMode = 0755;  // Dolphin ignores a user's service menu that is not executable

enum TEntryState : std::uint8_t { esCurrent, esWritten, esFailed };

TEntryState NautilusScript(const std::string& program, const std::string& path) {
  if (LinkTarget(path) == program) return esCurrent;
  return ReplaceWithLink(path, program).empty() ? esWritten : esFailed;
}

bool IsCurrentServiceMenu(const std::string& path, const std::string& program) {
  std::optional<std::string> text = ReadSmallFile(path);
  // Only the executable bit and the action's parsed Exec are checked. An Exec quoted differently
  // but giving the same two words counts as current, and lines such as Name are left as they are.
  if (!text || !IsExecutableFile(path)) return false;
  std::optional<std::string> exec = TKeyFile(*text).Value(ActionGroup, "Exec");
  std::optional<std::vector<std::string>> words = exec ? ExecArguments(*exec) : std::nullopt;
  return words && *words == std::vector<std::string>{program, "%F"};
}

TEntryState DolphinServiceMenu(const std::string& program, const std::string& name, const std::string& path) {
  if (IsCurrentServiceMenu(path, program)) return esCurrent;
  std::string menu = ServiceMenu(program, name);
  // An empty menu means the path or name cannot go into an entry. That counts as a failure, not a
  // write.
  if (menu.empty()) return esFailed;
  return ReplaceFile(path, menu, ServiceMenuMode).empty() ? esWritten : esFailed;
}

}  // namespace

std::string ServiceMenu(const std::string& program, const std::string& name) {
  std::optional<std::string> exec = ExecValue(program, "%F");
  if (!exec || !IsUtf8(name)) return {};
  std::string menu =
      "[Desktop Entry]\n"
      "Type=Service\n"
      "X-KDE-ServiceTypes=KonqPopupMenu/Plugin\n"
      "MimeType=all/all;\n"
      "Actions=sendTo;\n"
      "\n";
  menu += "[" + std::string(ActionGroup) + "]\n";
  menu += "Name=" + EscapeString("Send to " + name) + "\n";
  menu += "Icon=veltrane\n";
  menu += "Exec=" + *exec + "\n";
  return menu;
}

TSendToOutcome EnsureSendToShortcut(const std::string& program, const TDesktopEnv& env) {
  if (!IsRegularFile(program)) return soNoProgram;
  if (env.DataHome.empty()) return soFailed;
  std::string name = std::filesystem::path(program).filename().string();
  // Both entries are produced in order by this initializer before any state is looked at, so a
  // failed Nautilus link still lets the Dolphin menu be written.
  TEntryState states[] = {
      NautilusScript(program, env.DataHome + "/nautilus/scripts/" + name),
      DolphinServiceMenu(program, name, env.DataHome + "/kio/servicemenus/" + name + ".desktop"),
  };
  TSendToOutcome outcome = soCurrent;
  for (TEntryState state : states) {
    // Any failure decides the outcome. Otherwise a single written entry is enough to make it
    // soWritten.
    if (state == esFailed) return soFailed;
    if (state == esWritten) outcome = soWritten;
  }
  return outcome;
}
