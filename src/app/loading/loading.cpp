// The ways paths come in, and their loading behind the precheck window: each
// pending folder or file becomes a root of the list, or a hash list that comes
// first into an empty list is read for checking, ours or another tool's.

#include <sys/stat.h>

#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "filelist/assertion.h"
#include "filelist/natural_order.h"
#include "filelist/node_path.h"
#include "hashlist/bagit_bag.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/list_recognition.h"
#include "hashlist/scan_exclusion.h"
#include "hashlist/standard_list_recognition.h"

void TListLoading::TakeCommandLine(const std::vector<std::string>& commandLine) {
  // Activations also come while the command line is being loaded behind the
  // precheck window. The paths count as taken before the loading starts, so a
  // loading that ends in an error is not started again by every activation.
  if (FParamsTaken || commandLine.empty() || Loading()) return;
  FParamsTaken = true;
  LoadPaths(commandLine);
}

bool TListLoading::FilesDropped(const std::vector<std::string>& paths) {
  if (!FAcceptsDrops || Loading()) return false;
  return paths.empty() || LoadPaths(paths);
}

bool TListLoading::CanAddPaths(TOpenCommand command) {
  Require(command == ocOpenFold || command == ocOpenFile, "Unit1", 847);
  VSTKind kind = FHost.Kind();
  VSTStatus status = FHost.Status();
  bool allowed = kind == vkblank || (kind == vkCalc && status != vsCalc && status != vsStop && status != vsEnd);
  if (!allowed) FPort.ShowMessageBox("Not allow this command in current state", "Information", InformationOk);
  return allowed;
}

void TListLoading::OpenFoldChosen(const std::string& path) {
  FLastFold = path;
  LoadPaths({path});
}

void TListLoading::OpenFilesChosen(const std::vector<std::string>& paths) {
  Require(!paths.empty(), "Unit1", 894);
  LoadPaths(paths);
}

// Paths that arrive while a loading runs are refused: the loading works through
// PendingPaths and must find them as it left them.
bool TListLoading::LoadPaths(const std::vector<std::string>& paths) {
  if (Loading()) return false;
  FPendingPaths = paths;
  FHost.AssignStatus(vsLoad);
  return true;
}

void TListLoading::LoadPending() {
  ShowPrecheckWindow([this] { LoadPendingPaths(); });
}

void TListLoading::ShowPrecheckWindow(const std::function<void()>& work) {
  Require(!FPrecheckShown, "Unit4", 41);
  FPrecheckShown = true;
  struct TClosed {
    bool& Shown;
    ~TClosed() { Shown = false; }
  } closed{FPrecheckShown};
  FPort.ShowPrecheckWindow(work);
}

void TListLoading::LoadPendingPaths() {
  Require(!FPendingPaths.empty(), "Unit1", 1526);
  FPort.PumpEvents();
  // A path that leaves the list empty makes ShowCounts clear it, and ClearAll
  // empties PendingPaths too: the loading then simply ends here.
  for (std::size_t i = 0; i < FPendingPaths.size(); ++i) {
    std::string path = FPendingPaths[i];
    struct stat attributes;
    if (::stat(path.c_str(), &attributes) != 0) {
      FPort.ShowMessageBox("'" + path + "'" + " can't load!", "Infomation", InformationOk);
      continue;
    }
    FScan = {};
    // A bag dropped alone is the list to check; beside other paths it is one more folder to digest.
    if (i == 0 && FHost.Kind() == vkblank &&
        (FCheckListReader || IsHashListFile(path) || IsStandardListFile(path) ||
         (FPendingPaths.size() == 1 && IsBagFolder(path)))) {
      LoadCheckList(path);
      break;  // nothing more is loaded beside a hash list
    }
    if (!AddRoot(path, S_ISDIR(attributes.st_mode))) return;
  }
  FPort.PumpEvents();
}

void TListLoading::LoadCheckList(const std::string& path) {
  FOtherManifests.Forget();
  TListAlgo code = ReadSignedCheckList(path, [&] {
    return FCheckListReader       ? FCheckListReader(FTree, FPort, FScan)
           : IsHashListFile(path) ? LoadHashList(FTree, path, &FPort, FPort, FScan, FListEntryTests)
                                  : LoadStandardCheckList(path);
  });
  if (code == laUnknown) return;  // refused; the reader has said why
  Require(FHost.Kind() == vkblank, "Unit1", 1546);
  FHost.AssignKind(vkCheck);
  FCheckedList = FullPathOf(path);
  FListMadeTime = ::ListMadeTime(path);
  FHost.CheckListLoaded(code);
  if (FPort.Aborted()) {
    FPort.ShowMessageBox("You have abort files precheck, so you have to take a fully hash check.", "Information",
                         InformationOk);
  }
}

// False when the user aborted: the partly added root is gone again and the
// loading ends at once.
bool TListLoading::AddRoot(const std::string& path, bool isFolder) {
  // A root's Name is its full path, however the path was given.
  std::string fullPath = FullPathOf(path);
  TScanExclusion exclusion(fullPath);
  TTreeNode* root;
  {
    TPaintingPause pause(FTree);
    root = TFolderScan(FTree, &FPort, FScan, exclusion.Test()).AddPath(nullptr, fullPath, isFolder ? 0 : 1, 0);
  }
  if (FHost.Kind() == vkblank) {
    FHost.AssignKind(vkCalc);
  } else {
    Require(FHost.Kind() == vkCalc, "Unit1", 1571);
  }
  // Without a new root nothing stays selected, so an abort cannot delete a root
  // that an earlier path added.
  FTree.Select(root);
  if (FPort.Aborted()) {
    FHost.DeleteSelected();
    FPort.ShowMessageBox("You have abort a file or fold to load.", "Information", InformationOk);
    return false;
  }
  exclusion.TellLeftOut(FPort);
  FHost.RootAdded();
  TPaintingPause pause(FTree);
  SortTree(FTree);
  return true;
}

void TListLoading::AcceptDrops(bool accept) {
  FAcceptsDrops = accept;
  FPort.AcceptDroppedFiles(accept);
}

void TListLoading::Clear() {
  FLastFold.clear();
  FPendingPaths.clear();
  FParamsTaken = true;
  FScan = {};
  FOtherManifests.Forget();
  AcceptDrops(true);
}
