#include "hashlist/hash_list_writer.h"

#include "filelist/message_box.h"
#include "filelist/tree.h"
#include "hashlist/atomic_file.h"
#include "hashlist/left_out_notice.h"
#include "hashlist/list_composer.h"
#include "hashlist/list_paths.h"

namespace {

constexpr unsigned WarningOk = 0x30;

std::string LineBreakNotice(const TComposedList& list) {
  // Built by appending: GCC 12 warns falsely about "literal" + std::string&&.
  std::string text = "These entries are left out of '";
  text += ShownName(list.ListPath);
  text += "': their names hold a line break, which a hash list cannot store.";
  return LeftOutNotice(std::move(text), list.LeftOut);
}

// Only the program's own lists are replaced or kept as backups.
std::string NameTakenNotice(const TListSave& save) {
  std::string text = "'";
  text += ShownName(save.Path);
  text += "' is left as it is: ";
  text += save.Reason;
  text += ". No list was saved.";
  return text;
}

std::string KeptTemporaryNotice(const TListSave& save) {
  return LeftOutNotice(
      "These files are left as they are: they have the names of the temporary files of saves, but hold no list of "
      "their folder that a save wrote.",
      save.KeptTemporaryFiles);
}

}  // namespace

std::optional<std::string> SaveHashList(const TFileTree& tree, const TTreeNode* root, std::string_view algorithmName,
                                        const std::string& rootPath, TMessageBox& user, const TDateSource& dates) {
  return SaveHashListAt(ListPathOf(rootPath, root->Data.IsFile == 1), tree, root, algorithmName, rootPath, user, dates);
}

std::optional<std::string> SaveHashListAt(const std::string& listPath, const TFileTree& tree, const TTreeNode* root,
                                          std::string_view algorithmName, const std::string& rootPath,
                                          TMessageBox& user, const TDateSource& dates) {
  TListComposition composition(tree, root, algorithmName, rootPath, dates.Today());
  TComposedList list = composition.Outline();
  list.ListPath = listPath;
  // No text is a file root whose own name cannot be listed: no list at all.
  bool written = false;
  if (composition.HasText()) {
    TListSave save = SaveListFile(list.ListPath, BackupPathOf(list.ListPath),
                                  [&composition](const TTextSink& put) { return composition.Write(put); });
    written = save.Result == TListSave::lsWritten;
    // The scan of a folder root has named these among the entries it left out;
    // a file root's list comes with no scan of its folder.
    if (root->Data.IsFile == 1 && !save.KeptTemporaryFiles.empty()) {
      user.ShowMessageBox(KeptTemporaryNotice(save), "Warning", WarningOk);
    }
    if (save.Result == TListSave::lsNameTaken) {
      user.ShowMessageBox(NameTakenNotice(save), "Warning", WarningOk);
    } else if (save.Result == TListSave::lsFailed) {
      user.ShowMessageBoxWithReason("'" + list.ListPath + "'" + " create error. Can't save file.", "Warning", WarningOk,
                                    save.Reason);
    }
  }
  if (!list.LeftOut.empty()) user.ShowMessageBox(LineBreakNotice(list), "Warning", WarningOk);
  if (!written) return std::nullopt;
  return list.ListPath;
}
