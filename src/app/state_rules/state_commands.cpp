// The commands of the main window that act only through the assignment rules,
// which decide what each may do in each state: Run, Stop, Clear, the result
// filters, and what the algorithm buttons ask before they change.

#include "app/state_rules/list_state.h"
#include "filelist/assertion.h"

bool TListState::MenuLocked() const { return FKind == vkCheck || FStatus == vsCalc; }

bool TListState::AllowAlgorithmChange() {
  AssignStatus(vsAlgChg);
  return FStatus == vsWait || FStatus == vsLoad;
}

void TListState::Run() {
  switch (FStatus) {
    case vsWait:
    case vsStop: {
      bool resume = FStatus == vsStop;
      AssignStatus(vsCalc);
      // A notice instead leaves the status waiting, and nothing starts.
      if (FStatus == vsCalc) FHost.StartRun(resume);
      return;
    }
    case vsCalc:
    case vsEnd:
      return;
    default:
      throw TAssertionFailure("Unit1", 1305);
  }
}

void TListState::Stop() {
  if (FStatus == vsCalc) AssignStatus(vsStop);
}

void TListState::Clear() {
  if (FKind != vkblank && (FStatus == vsWait || FStatus == vsStop || FStatus == vsEnd)) AssignKind(vkblank);
}

void TListState::Filter(NodeCheck code, TPresentResults shown) {
  if (FStatus == vsCalc || !HasResult(shown, code)) return;
  ApplyFilter(FTree, code);
  FAllShown = code == AllResults;
}
