// The assignment rules of inKind and inStatus. Each change the commands make
// performs its row's effects of the tables of state changes, in their order; a
// question or notice among them may end it. A combination that the commands
// never produce (the tables of forbidden changes) is an internal error that
// changes nothing.

#include "app/state_rules/list_state.h"

#include <optional>

#include "app/main_window_port.h"
#include "app/state_rules/forbidden_changes.h"
#include "app/state_rules/state_changes.h"
#include "filelist/assertion.h"
#include "filelist/reset_results.h"

namespace {

constexpr const char* Unit = "Unit1";

[[noreturn]] void InternalError(int line) { throw TAssertionFailure(Unit, line); }

}  // namespace

void TListState::AssignKind(VSTKind value) {
  if (std::optional<int> line = ForbiddenKindChange(FKind, value)) InternalError(*line);
  for (TStateEffect effect : KindChangeRule(FKind, value)->Effects) {
    if (effect == seStore) {
      FKind = value;
    } else if (!Perform(effect)) {
      return;
    }
  }
}

void TListState::AssignStatus(VSTStatus value) {
  if (std::optional<int> line = ForbiddenStatusChange(FKind, FStatus, value)) InternalError(*line);
  for (TStateEffect effect : StatusChangeRule(FKind, FStatus, value)->Effects) {
    if (effect == seStore) {
      FStatus = value;
    } else if (!Perform(effect)) {
      return;
    }
  }
}

// False when the effect ended the change.
bool TListState::Perform(TStateEffect effect) {
  switch (effect) {
    case seAskClearResults:
      return FPort.ShowMessageBox("This will clear saved hash data, continoues?", "Warning", WarningYesNo) == IDYES;
    case seAskClearAll:
      return FTree.IsEmpty() ||
             FPort.ShowMessageBox("This will clear all, continoues?", "Warning", WarningYesNo) == IDYES;
    case seNeedAlgorithm:
      if (FHost.AlgorithmReady()) return true;
      FPort.ShowMessageBox("Please select a hash algorithm.", "Infomation", InformationOk);
      return false;
    case seNeedFiles:
      if (!FTree.IsEmpty()) return true;
      FPort.ShowMessageBox("No files or folds will calculate!", "Infomation", InformationOk);
      return false;
    case seShowAll:
      ShowAll();
      return true;
    case seResetResults:
      ResetResults(FTree);
      FHost.ForgetRun();
      return true;
    case seAcceptDrops:
    case seRefuseDrops:
      FHost.AcceptDrops(effect == seAcceptDrops);
      return true;
    case seLockAlgorithm:
    case seUnlockAlgorithm:
      FHost.SetAlgorithmCanDone(effect == seUnlockAlgorithm);
      return true;
    case seStore:
      return true;  // the assignment stores its own value
    case seLoadPending:
      // A loading that ended in an error has still closed its window; the list
      // must stay usable, if only to be cleared.
      try {
        FHost.LoadPending();
      } catch (...) {
        FStatus = vsWait;
        throw;
      }
      FStatus = vsWait;
      return true;
    case seBackToWaiting:
      AssignStatus(vsWait);
      return true;
    case seClearList:
      ClearList();
      return true;
    case seRedrawReadOuts:
      FHost.RedrawReadOuts();
      return true;
  }
  return true;
}

void TListState::ClearList() {
  FKind = vkblank;
  FStatus = vsWait;
  FAllShown = true;
  FTree.Clear();
  FPort.SetTreeLook(true, 18);  // a legacy list turned the lines off
  FPort.ShowNewEntries(0, 0);
  FPort.SetTreeColor(CalculationBlue);
  FHost.ListCleared();
}

void TListState::RunCompleted() {
  if (FStatus == vsStop) {
    // A Stop during the last node's disk test: every node is done, so the run is
    // complete. The Stop has already done what the end would (it unlocked the
    // buttons of a calculation list), and the rules know no end after a Stop.
    FStatus = vsEnd;
  } else {
    AssignStatus(vsEnd);
  }
}

void TListState::ShowAll() {
  if (FAllShown) return;
  ApplyFilter(FTree, AllResults);
  FAllShown = true;
}
