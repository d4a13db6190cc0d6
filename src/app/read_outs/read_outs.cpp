/*
 * Keeps the bottom-bar read-outs and the filter bar in step with the list's state and its tree,
 * drawing everything through the window port. ShowList and ShowOutcome are the usual entry points:
 * the first shows the Folds and Files counts, the second shows the Percent read-out by status, and
 * both then rebuild the filter bar. During a run, FileCounted only adds the file's result bit and
 * moves the Percent read-out. The filter bar's set is updated only when RefreshFilterBar copies
 * the rebuilt set into it.
 */
#include "app/read_outs/read_outs.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/main_window_port.h"
#include "app/percent_text.h"
#include "app/state_rules/list_state.h"
#include "filelist/assertion.h"

namespace {

constexpr const char* Nothing = "---";

std::int32_t ClampedCount(std::int64_t count) {
  // A count past the 32-bit range saturates instead of wrapping: 3,000,000,000 becomes 2147483647.
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, INT_MIN, INT_MAX));
}

}  // namespace

void TReadOuts::ShowPercent(std::int32_t total, std::int32_t done) {
  Require(total >= done, "Unit1", 498);
  // A blank list shows the dash whatever its status, so the status switch is never reached for it.
  if (FState.Kind() == vkblank) {
    FPort.ShowReadOut(roPercent, Nothing);
    return;
  }
  switch (FState.Status()) {
    case vsWait:
      FPort.ShowReadOut(roPercent, Nothing);
      return;
    case vsCalc:
      ShowRunPercent(total, done);
      return;
    case vsEnd:
      FPort.ShowReadOut(roPercent, "100%");
      return;
    default:
      // Any status other than wait, calc or end is an assertion failure; the reported location
      // differs for a calculation list.
      throw TAssertionFailure("Unit1", FState.Kind() == vkCalc ? 519 : 536);
  }
}

// The running read-out, also after a Stop that came in while the last file's
// bookkeeping was still to be done.
void TReadOuts::ShowRunPercent(std::int32_t total, std::int32_t done) {
  Require(total >= done, "Unit1", 498);
  FPort.ShowReadOut(roPercent, RunningPercentText(total, done, FPort.DecimalSeparator()));
}

void TReadOuts::ShowCounts() {
  std::int64_t folds = 0;
  std::int64_t files = 0;
  switch (FState.Kind()) {
    case vkblank:
      FFilesShown = 0;
      FPort.ShowReadOut(roFolds, Nothing);
      FPort.ShowReadOut(roFiles, Nothing);
      return;
    case vkCalc:
      Require(FState.Status() == vsWait || FState.Status() == vsLoad, "Unit1", 558);
      if (FTree.IsEmpty()) {
        FState.AssignKind(vkblank);  // the last root is gone; ClearAll asks nothing
        return;
      }
      // Only the roots are walked, through their siblings. Every root adds its file count, but
      // only a folder root adds a folder count.
      for (const TTreeNode* root = FTree.GetFirst(); root; root = FTree.GetNextSibling(root)) {
        if (root->Data.IsFile == 0) folds += FTree.CountsOf(root).FoldCount;
        files += FTree.CountsOf(root).FileCount;
      }
      break;
    case vkCheck:
      Require(FState.Status() == vsWait || FState.Status() == vsLoad, "Unit1", 587);
      Require(!FTree.IsEmpty(), "Unit1", 588);
      // For a check list, both counts come from the first root alone.
      folds = FTree.CountsOf(FTree.GetFirst()).FoldCount;
      files = FTree.CountsOf(FTree.GetFirst()).FileCount;
      break;
  }
  // The text shows the full 64-bit count, while FilesShown keeps the clamped one that runs take as
  // their total.
  FFilesShown = ClampedCount(files);
  FPort.ShowReadOut(roFolds, std::to_string(folds));
  FPort.ShowReadOut(roFiles, std::to_string(files));
}

void TReadOuts::RefreshFilterBar() {
  // The rebuild replaces any bits that FileCounted or AddResults added since the last refresh.
  FPresentResults = RebuildPresentResults(FTree);
  FFilterBarResults = FPresentResults;
  FPort.ShowFilterBar(FFilterBarResults);
}

void TReadOuts::ShowList() {
  ShowCounts();
  RefreshFilterBar();
}

void TReadOuts::ShowOutcome() {
  // The -1s pass the Require; they reach the text only when the status is vsCalc.
  ShowPercent(-1, -1);
  RefreshFilterBar();
}

void TReadOuts::FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) {
  // The result's value picks the bit, so a result of value 2 sets the bit worth 4.
  FPresentResults |= 1u << result;
  ShowRunPercent(total, done);
}
