#pragma once
// A run's bytes as whatever shows the window sees them: the run repaints each
// node as it becomes the current one and a file's row after every chunk it
// reads, so those repaints are all it takes to follow the run in bytes.

#include <cstdint>

#include "app/run/run_progress.h"
#include "filelist/pace_clock.h"

class TFileTree;
class TTreeNode;

class TRunWatch final {
 public:
  using TClock = TRunProgress::TClock;
  using TNow = ::TNow;

  // Reads the time from `now`, and only where a figure needs it.
  explicit TRunWatch(TNow now = &TClock::now) : FNow(now) {}

  // A run over `tree` starts, or resumes, at `from` (nullptr: at the first
  // node): the files before it count as done, and the speed is measured from now.
  void Start(const TFileTree& tree, const TTreeNode* from);
  // The run has repainted `node` while it is at `current`.
  void Repainted(const TTreeNode* node, const TTreeNode* current);

  const TRunProgress& Progress() const { return FRun; }
  // The node the run was last seen at.
  const TTreeNode* Current() const { return FCurrent; }
  TClock::time_point Now() const { return FNow(); }

 private:
  TNow FNow;
  TRunProgress FRun;
  const TFileTree* FTree = nullptr;  // the one Start was given
  const TTreeNode* FCurrent = nullptr;
};
