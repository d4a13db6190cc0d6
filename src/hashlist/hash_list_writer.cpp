#include "hashlist/hash_list_writer.h"

#include "filelist/message_box.h"
#include "hashlist/atomic_file.h"
#include "hashlist/list_composer.h"
#include "hashlist/list_paths.h"

namespace {

constexpr unsigned WarningOk = 0x30;
// A folder full of such names must not make a box taller than the screen.
constexpr std::size_t LeftOutShown = 10;

std::string LeftOutNotice(const TComposedList& list) {
  // Built by appending: GCC 12 warns falsely about "literal" + std::string&&.
  std::string text = "These entries are left out of '";
  text += ShownName(list.ListPath);
  text += "': their names hold a line break, which a hash list cannot store.";
  for (std::size_t i = 0; i < list.LeftOut.size() && i < LeftOutShown; ++i) {
    text += '\n';
    text += ShownName(list.LeftOut[i]);
  }
  if (list.LeftOut.size() > LeftOutShown) {
    text += "\n... and " + std::to_string(list.LeftOut.size() - LeftOutShown) + " more.";
  }
  return text;
}

}  // namespace

std::optional<std::string> SaveHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                        const std::string& rootPath, TMessageBox& user, const TDateSource& dates) {
  TComposedList list = ComposeHashList(tree, root, algorithmName, rootPath, dates.Today());
  // An empty text is a file root whose own name cannot be listed: no list at all.
  bool written = !list.Text.empty() && ReplaceFileKeepingBackup(list.ListPath, BackupPathOf(list.ListPath), list.Text);
  if (!list.Text.empty() && !written) {
    user.ShowMessageBox("'" + list.ListPath + "'" + " create error. Can't save file.", "Warning", WarningOk);
  }
  if (!list.LeftOut.empty()) user.ShowMessageBox(LeftOutNotice(list), "Warning", WarningOk);
  if (!written) return std::nullopt;
  return list.ListPath;
}
