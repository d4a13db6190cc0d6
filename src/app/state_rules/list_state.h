#pragma once
// inKind and inStatus with the assignment rules that alone change them, and
// whether the result filter shows every node. Each change performs its row of
// the tables of state changes on the tree, the port and, through TStateHost,
// the other roles; a combination that the commands never produce is an
// internal error that changes nothing. The commands that act only through
// these rules (Run, Stop, Clear, the result filters) are here too.

#include <cstdint>

#include "app/vst_state.h"
#include "filelist/result_filter.h"
#include "filelist/tree.h"

class TMainWindowPort;
enum TStateEffect : std::uint8_t;

// What a change of state does to the other roles of the window.
class TStateHost {
 public:
  // An algorithm is chosen and still shown down, or a loaded list has one.
  virtual bool AlgorithmReady() const = 0;
  // False locks the algorithm buttons.
  virtual void SetAlgorithmCanDone(bool canDone) = 0;
  virtual void AcceptDrops(bool accept) = 0;
  // The pending paths, loaded behind the precheck window.
  virtual void LoadPending() = 0;
  // The run's place and count go, with where it stood inside files.
  virtual void ForgetRun() = 0;
  // The Percent read-out and the filter bar, as the status and results now are.
  virtual void RedrawReadOuts() = 0;
  // The tree is empty and the state blank and waiting: every other role goes
  // back to what an empty list has, and the read-outs show it.
  virtual void ListCleared() = 0;
  // Runs from the first node, or from where a Stop left the last run.
  virtual void StartRun(bool resume) = 0;

 protected:
  ~TStateHost() = default;
};

class TListState final : public TListStateView {
 public:
  TListState(TMainWindowPort& port, TFileTree& tree, TStateHost& host) : FPort(port), FTree(tree), FHost(host) {}
  TListState(const TListState&) = delete;
  TListState& operator=(const TListState&) = delete;

  VSTKind Kind() const override { return FKind; }
  VSTStatus Status() const override { return FStatus; }
  bool AllShown() const { return FAllShown; }

  void AssignKind(VSTKind value);
  void AssignStatus(VSTStatus value);
  // The work of a change back to an empty list, without its question.
  void ClearList();
  // The run went through the whole list; a Stop may have come during the last
  // node's disk test.
  void RunCompleted();

  // --- The commands.
  void Run();
  void Stop();
  // Clear and "Clear lists".
  void Clear();
  // A result filter button while the filter bar shows `shown`; code 3 to 6
  // for one result, 7 for "All".
  void Filter(NodeCheck code, TPresentResults shown);

  // --- What the algorithm choice asks before it changes.
  // A check list keeps its list's algorithm, and a run keeps its own.
  bool MenuLocked() const;
  // False when results stay that were made with the old algorithm.
  bool AllowAlgorithmChange();

 private:
  // False when the effect ended the change: a question answered No, or a notice.
  bool Perform(TStateEffect effect);
  void ShowAll();

  TMainWindowPort& FPort;
  TFileTree& FTree;
  TStateHost& FHost;
  VSTKind FKind = vkblank;
  VSTStatus FStatus = vsWait;
  bool FAllShown = true;
};
