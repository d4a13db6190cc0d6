/*
 * Builds one root's scan leave-out test and the warning that may follow the scan. The constructor
 * works out the list path and backup path once. The test lambda copies both and shares FNoted with
 * this object through the shared pointer, so names it notes during a scan are the ones TellLeftOut
 * reports afterwards.
 */
#include "hashlist/scan_exclusion.h"

#include "filelist/message_box.h"
#include "hashlist/atomic_file.h"
#include "hashlist/left_out_notice.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_recognition.h"

namespace {

constexpr unsigned WarningOk = 0x30;

}  // namespace

TScanExclusion::TScanExclusion(std::string_view rootPath)
    : FListPath(ListPathOf(rootPath, false)),
      FBackupPath(BackupPathOf(FListPath)),
      FNoted(std::make_shared<std::vector<std::string>>()) {}

TLeftOutTest TScanExclusion::Test() const {
  return [listPath = FListPath, backupPath = FBackupPath, noted = FNoted](const std::string& path) {
    // What stands at the list's own name is named by the save, which leaves it alone.
    if (path == listPath || IsHashListFile(path)) return true;
    // Any name that is neither the backup nor a save's temporary name stays in the scan; only the
    // backup and those temporary names reach the noting below.
    if (path != backupPath && !IsListTemporaryName(LastPathName(path))) return false;
    if (!IsOwnTemporaryFile(path)) noted->push_back(path);
    return true;
  };
}

bool TScanExclusion::TellLeftOut(TMessageBox& user) const {
  if (FNoted->empty()) return false;
  std::string text = "These entries are left out of '";
  text += ShownName(FListPath);
  text +=
      "': their names are kept for the list, its backup and the temporary files of its saves, but they hold no list "
      "of this program.";
  user.ShowMessageBox(LeftOutNotice(std::move(text), *FNoted), "Warning", WarningOk);
  return true;
}
