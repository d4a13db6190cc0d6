#pragma once
// The main window without the window, as the Qt window and the command line
// drive it through the handlers below and are shown it through TMainWindowPort.
// It holds the tree and nothing else of its own: each role is a class of its
// own that owns its state, built and wired here, and asks only the narrow part
// of this one it needs: the list's state with its assignment rules, the
// read-outs, the algorithm choice, the loading of pending paths, the run, and
// the upkeep of a checked list.
//
// Everything that touches the state runs on one thread. Long work (loading, a
// run) pumps events through the port between its steps, so a handler may be
// called while another one is still working; the assignment rules decide what
// such a nested call may do. A run may have reader threads test and digest the
// files ahead of it; they see copies, never the tree.
// Internal errors are TAssertionFailure with the unit and line they have always
// been known by; the command that met one ends there, undoing nothing.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/algorithm_buttons.h"
#include "app/algorithm_choice/algorithm_choice.h"
#include "app/list_upkeep/list_upkeep.h"
#include "app/loading/list_loading.h"
#include "app/read_outs/read_outs.h"
#include "app/run/list_run.h"
#include "app/run/run_reading.h"
#include "app/state_rules/list_state.h"
#include "app/vst_state.h"
#include "digest/hash.h"
#include "filelist/folder_scan.h"
#include "filelist/result_filter.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_reader.h"
#include "hashlist/list_algo.h"

class TMainWindowPort;
class TDateSource;
enum TReportFormat : std::uint8_t;

class TMainWindow final : private TStateHost,
                          private TAlgorithmGate,
                          private TRunHost,
                          private TLoadingHost,
                          private TUpkeepHost {
 public:
  // Bytes per read of a file; the size of the one read buffer.
  static constexpr std::size_t ChunkSize = TListRun::ChunkSize;

  // Holds the values the window has when it is created; FormCreate then shows them.
  TMainWindow(TMainWindowPort& port, const TDateSource& dates);
  TMainWindow(const TMainWindow&) = delete;
  TMainWindow& operator=(const TMainWindow&) = delete;

  // How many files the next runs read at once; one unless told.
  void SetRunReading(TRunReading reading) { FRun.SetReading(reading); }
  // Whether a finished check of a ".foh" list goes on to show, marked new, the
  // files and folders below its folders that it does not hold. The window does;
  // the command line asks for them itself.
  void SetShowsNewEntries(bool shows) { FUpkeep.SetShowsNewEntries(shows); }
  // When a loaded ".foh" list's entries are tested on disk; while loading
  // unless told. The command line's check, which nobody watches between the
  // loading and the run, leaves them to the run.
  void SetListEntryTests(TEntryTests tests) { FLoading.SetListEntryTests(tests); }
  // The window asks the user; the command line refuses the list unless told.
  void SetDistrustedLists(TDistrustedList answer) { FLoading.SetDistrustedLists(answer); }

  // --- The window's own events.
  void FormCreate();
  // Takes the command-line paths and loads them, once in the window's life.
  void FormActivate(const std::vector<std::string>& commandLine) { FLoading.TakeCommandLine(commandLine); }
  // A list that only a reader of the caller's can read (the command line's
  // standard checksum lists) loaded into the empty list for checking, behind the
  // precheck window, as the window loads a hash list given on its command line.
  using TCheckListReader = TListLoading::TCheckListReader;
  void LoadCheckListWith(const std::string& path, TCheckListReader reader) {
    FLoading.LoadCheckListWith(path, std::move(reader));
  }

  // "Save Report..." and "Update List".
  bool CanSaveReport() { return FUpkeep.CanSaveReport(); }
  bool SaveReportChosen(const std::string& reportPath, TReportFormat format) {
    return FUpkeep.SaveReportChosen(reportPath, format);
  }
  bool CanUpdateList() const { return FUpkeep.CanUpdateList(); }
  void menuUpdateListClick() { FUpkeep.UpdateList(); }
  // "Compare With List...".
  bool CanCompareWithList() { return FUpkeep.CanCompareWithList(); }
  bool CompareWithListChosen(const std::string& otherList) { return FUpkeep.CompareWithListChosen(otherList); }
  // The full path of the list the marks were compared with; empty when they came from the disk.
  const std::string& ComparedList() const { return FUpkeep.ComparedList(); }
  // Never refuses the close; a run in progress is stopped first and not saved.
  void FormCloseQuery();
  // Dropped paths. False when they are refused: while drops are not accepted,
  // and while a loading is going on, which they must not disturb.
  bool FilesDropped(const std::vector<std::string>& paths) { return FLoading.FilesDropped(paths); }

  // --- "Open Fold..." and "Open File...": the state test before the dialog is
  // shown, then the dialog's choice.
  bool CanAddPaths(TOpenCommand command) { return FLoading.CanAddPaths(command); }
  void OpenFoldChosen(const std::string& path) { FLoading.OpenFoldChosen(path); }
  void OpenFilesChosen(const std::vector<std::string>& paths) { FLoading.OpenFilesChosen(paths); }

  // --- The algorithm buttons and their menu items.
  void AlgorithmButtonPressed(TAlgorithm button) { FAlgorithm.ButtonPressed(button); }
  void AlgorithmMenuChosen(TAlgorithm button) { FAlgorithm.MenuChosen(button); }
  // Selects the algorithm of a hash list that has just been loaded.
  void SelectListAlgorithm(TListAlgo code) { FAlgorithm.SelectListAlgorithm(code); }

  // --- The bottom bar and the "File" menu.
  void btnRunClick() { FState.Run(); }
  void btnStopClick() { FState.Stop(); }
  void btnClearClick() { FState.Clear(); }
  void menuClearlistsClick() { FState.Clear(); }
  // A result filter button; code 3 to 6 for one result, 7 for "All".
  void FilterButtonClick(NodeCheck code) { FState.Filter(code, FReadOuts.FilterBarResults()); }
  // The context menu's Delete: removes the selected root with its subtree.
  void mDeleteClick();

  // --- The assignment rules: every change of inKind and inStatus goes through these.
  void AssignKind(VSTKind value) override { FState.AssignKind(value); }
  void AssignStatus(VSTStatus value) override { FState.AssignStatus(value); }

  // --- The read-outs.
  // -1, -1 where the numbers do not matter.
  void ShowPercent(std::int32_t total, std::int32_t done) override { FReadOuts.ShowPercent(total, done); }
  void ShowCounts() { FReadOuts.ShowCounts(); }
  void RefreshFilterBar() override { FReadOuts.RefreshFilterBar(); }

  // --- State, for the window's painting and for tests.
  TFileTree& vst() { return FTree; }
  const TFileTree& vst() const { return FTree; }
  VSTKind inKind() const { return FState.Kind(); }
  VSTStatus inStatus() const { return FState.Status(); }
  // The algorithm of a run is this button's; it counts as chosen only while down.
  TAlgChoice SelectedAlgButton() const { return FAlgorithm.Selected(); }
  TAlgChoice DownAlgButton() const { return FAlgorithm.Down(); }
  TAlgChoice CheckedAlgMenuItem() const { return FAlgorithm.CheckedMenuItem(); }
  // The algorithm of a run as lists name it: the selected button's, or that of
  // a loaded list which has no button.
  std::string_view RunAlgorithmName() const { return FAlgorithm.RunAlgorithmName(); }
  // Where a run is, and where Run resumes after a Stop; nullptr when no run is pending.
  const TTreeNode* CurrentNode() const { return FRun.CurrentNode(); }
  std::int32_t DoneCount() const { return FRun.DoneCount(); }
  bool AllShown() const { return FState.AllShown(); }
  bool ParamsTaken() const { return FLoading.ParamsTaken(); }
  const std::string& LastFold() const { return FLoading.LastFold(); }
  // The full path of the list loaded for a check.
  const std::string& CheckedList() const { return FLoading.CheckedList(); }
  // The signature of the list last loaded for a check.
  const TListSignature& ListSignature() const { return FLoading.ListSignature(); }
  // What a reader of LoadCheckListWith keeps of a bag for after the check.
  TOtherManifests& OtherManifests() { return FLoading.OtherManifests(); }
  // While a list loads, the text its signature vouches for, which its reader
  // reads instead of the file; a null view for an unsigned list.
  std::string_view SignedListText() const { return FLoading.SignedListText(); }
  const std::vector<std::string>& PendingPaths() const { return FLoading.PendingPaths(); }
  TPresentResults PresentResults() const { return FReadOuts.PresentResults(); }
  const TScanCounters& ScanCounters() const { return FLoading.ScanCounters(); }
  bool Loading() const { return FLoading.Loading(); }

 private:
  // TStateHost.
  bool AlgorithmReady() const override { return FAlgorithm.ReadyToRun(); }
  void SetAlgorithmCanDone(bool canDone) override { FAlgorithm.SetCanDone(canDone); }
  void AcceptDrops(bool accept) override { FLoading.AcceptDrops(accept); }
  void LoadPending() override { FLoading.LoadPending(); }
  void ForgetRun() override { FRun.Forget(); }
  void RedrawReadOuts() override { FReadOuts.ShowOutcome(); }
  void ListCleared() override;
  void StartRun(bool resume) override;

  // TLoadingHost.
  void CheckListLoaded(TListAlgo code) override;
  void RootAdded() override;
  void DeleteSelected() override { mDeleteClick(); }

  // TAlgorithmGate.
  bool MenuLocked() const override { return FState.MenuLocked(); }
  bool AllowAlgorithmChange() override { return FState.AllowAlgorithmChange(); }

  // TUpkeepHost.
  void ClearList() override { FState.ClearList(); }

  // TRunHost.
  VSTKind Kind() const override { return FState.Kind(); }
  VSTStatus Status() const override { return FState.Status(); }
  void ShowRunPercent(std::int32_t total, std::int32_t done) override { FReadOuts.ShowRunPercent(total, done); }
  void FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) override {
    FReadOuts.FileCounted(result, total, done);
  }
  void RunCompleted() override;
  std::optional<TFileTime> ListMadeTime() const override { return FLoading.ListMadeTime(); }

  TMainWindowPort& FPort;
  TFileTree FTree;

  TListState FState;
  TReadOuts FReadOuts;
  TAlgorithmChoice FAlgorithm;
  TListRun FRun;
  TListLoading FLoading;
  TListUpkeep FUpkeep;
};
