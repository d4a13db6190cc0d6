#pragma once
// The ways paths come in (the command line, drops, the Open dialogs) and their
// loading behind the precheck window: each pending folder or file becomes a
// root of a calculation list, or a hash list that comes first into an empty
// list is read for checking, once its signature is weighed. It owns the
// pending paths, the scan's counts, the precheck window's being shown and what
// it knows of the checked list, and leaves the list's state to the window
// through TLoadingHost.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/vst_state.h"
#include "app/other_manifests.h"
#include "filelist/folder_scan.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/list_algo.h"
#include "hashlist/list_signature.h"
#include "hashlist/list_time.h"

class TMainWindowPort;

// What becomes of a list to check whose signature cannot be trusted.
enum TDistrustedList : std::uint8_t { dlAsk, dlRefuse, dlCheckAnyway };

// The two commands that add paths through a dialog.
enum TOpenCommand : std::uint8_t { ocOpenFold, ocOpenFile };

// What the loading needs of the window around it.
class TLoadingHost : public TListStateView {
 public:
  virtual void AssignKind(VSTKind value) = 0;
  virtual void AssignStatus(VSTStatus value) = 0;
  // A hash list of `code`'s algorithm has been read into the empty list for checking.
  virtual void CheckListLoaded(TListAlgo code) = 0;
  // A folder or file has been added as a new root of the calculation list.
  virtual void RootAdded() = 0;
  // The selected root goes with its subtree.
  virtual void DeleteSelected() = 0;

 protected:
  ~TLoadingHost() = default;
};

class TListLoading final {
 public:
  // A list that only a reader of the caller's can read, as the command line's
  // standard checksum lists. The reader fills the tree and returns the list's
  // algorithm, or laUnknown when it refused the list after saying why.
  using TCheckListReader = std::function<TListAlgo(TFileTree& tree, TMainWindowPort& port, TScanCounters& counters)>;

  TListLoading(TMainWindowPort& port, TFileTree& tree, TLoadingHost& host) : FPort(port), FTree(tree), FHost(host) {}

  void SetListEntryTests(TEntryTests tests) { FListEntryTests = tests; }
  // The window asks the user; the command line refuses the list unless told.
  void SetDistrustedLists(TDistrustedList answer) { FDistrustedLists = answer; }

  // Takes the command-line paths and loads them, once in the window's life.
  void TakeCommandLine(const std::vector<std::string>& commandLine);
  void LoadCheckListWith(const std::string& path, TCheckListReader reader);
  bool FilesDropped(const std::vector<std::string>& paths);
  bool CanAddPaths(TOpenCommand command);
  void OpenFoldChosen(const std::string& path);
  void OpenFilesChosen(const std::vector<std::string>& paths);
  // False when a loading is going on already.
  bool LoadPaths(const std::vector<std::string>& paths);
  // The pending paths, loaded behind the precheck window.
  void LoadPending();
  // Runs `work` behind the precheck window.
  void ShowPrecheckWindow(const std::function<void()>& work);
  // Whether dropped paths are taken, told to the window too.
  void AcceptDrops(bool accept);
  // Paths not loaded yet are not loaded at all, as when the window closes.
  void DropPendingPaths() { FPendingPaths.clear(); }
  // What an empty list has; the command line counts as taken.
  void Clear();

  bool AcceptsDrops() const { return FAcceptsDrops; }
  bool ParamsTaken() const { return FParamsTaken; }
  const std::string& LastFold() const { return FLastFold; }
  const std::string& CheckedList() const { return FCheckedList; }
  // When the checked list was made; none when that is not known.
  std::optional<TFileTime> ListMadeTime() const { return FListMadeTime; }
  // The signature of the list last loaded for a check.
  const TListSignature& ListSignature() const { return FListSignature; }
  // A checked bag's manifests of other algorithms, to verify after the check.
  TOtherManifests& OtherManifests() { return FOtherManifests; }
  // While a list loads, the text its signature vouches for, which its reader
  // reads instead of the file; a null view for an unsigned list.
  std::string_view SignedListText() const { return FSignedListText; }
  const std::vector<std::string>& PendingPaths() const { return FPendingPaths; }
  const TScanCounters& ScanCounters() const { return FScan; }
  bool Loading() const { return FPrecheckShown; }

 private:
  void LoadPendingPaths();
  void LoadCheckList(const std::string& path);
  TListAlgo LoadStandardCheckList(const std::string& path);
  // `read` run on the list at `path` once its signature is trusted or the user
  // takes it all the same; laUnknown when the list is refused.
  TListAlgo ReadSignedCheckList(const std::string& path, const std::function<TListAlgo()>& read);
  bool TakeDistrustedList(const std::string& distrust);
  bool AddRoot(const std::string& path, bool isFolder);

  TMainWindowPort& FPort;
  TFileTree& FTree;
  TLoadingHost& FHost;
  bool FAcceptsDrops = true;
  bool FParamsTaken = false;
  std::string FLastFold;
  TEntryTests FListEntryTests = etWhileLoading;
  // The full path of the list being checked, for its report.
  std::string FCheckedList;
  std::optional<TFileTime> FListMadeTime;
  TListSignature FListSignature;
  TOtherManifests FOtherManifests;
  TDistrustedList FDistrustedLists = dlAsk;
  std::string_view FSignedListText;
  std::vector<std::string> FPendingPaths;
  TScanCounters FScan;
  bool FPrecheckShown = false;
  // Reads the one list LoadCheckListWith was given, while it loads.
  TCheckListReader FCheckListReader;
};
