#pragma once
// The read-outs of the bottom bar (Folds, Files, Percent) and the filter
// buttons, shown as the list's state and its results stand. It keeps which
// results the list holds, which of them the filter bar shows, and the number
// in the Files read-out, which a run takes as its total.

#include <cstdint>

#include "filelist/result_filter.h"
#include "filelist/tree.h"

class TMainWindowPort;
class TListState;

class TReadOuts final {
 public:
  // `state` is told when the counts find a calculation list emptied.
  TReadOuts(TMainWindowPort& port, TFileTree& tree, TListState& state) : FPort(port), FTree(tree), FState(state) {}
  TReadOuts(const TReadOuts&) = delete;
  TReadOuts& operator=(const TReadOuts&) = delete;

  // -1, -1 where the numbers do not matter.
  void ShowPercent(std::int32_t total, std::int32_t done);
  // The running read-out, also after a Stop that came in while the last file's
  // bookkeeping was still to be done.
  void ShowRunPercent(std::int32_t total, std::int32_t done);
  // A calculation list whose last root is gone goes back to blank.
  void ShowCounts();
  void RefreshFilterBar();
  // The counts and the filter bar, as the tree now is.
  void ShowList();
  // The Percent read-out and the filter bar, as the status and results now are.
  void ShowOutcome();
  // A run marked a file with `result`, the `done`th of `total`: the list holds
  // that result now, but the filter bar waits for the run's end.
  void FileCounted(NodeCheck result, std::int32_t total, std::int32_t done);

  TPresentResults PresentResults() const { return FPresentResults; }
  // Results found after the run's own, such as a bag's other manifests disagreeing.
  void AddResults(TPresentResults found) { FPresentResults |= found; }
  // What the filter buttons show.
  TPresentResults FilterBarResults() const { return FFilterBarResults; }
  // The number in the Files read-out, the total of the Percent read-out.
  std::int32_t FilesShown() const { return FFilesShown; }

 private:
  TMainWindowPort& FPort;
  TFileTree& FTree;
  TListState& FState;
  TPresentResults FPresentResults = 0;
  TPresentResults FFilterBarResults = 0;
  std::int32_t FFilesShown = 0;
};
