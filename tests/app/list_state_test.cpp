// The list's state on its own: what each change asks of the other roles, in
// order, and that a question answered No or a notice leaves them untouched.

#include "app/state_rules/list_state.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scripted_port.h"
#include "tree_outline.h"

namespace {

// Every call of the state into the other roles, by what it asks.
class TRecordingHost final : public TStateHost {
 public:
  // A case sets Ready only after Reach, so getting to the starting state runs with the algorithm
  // ready. Only the change under test sees the case's value.
  bool AlgorithmReady() const override { return Ready; }
  // Each call is recorded as one word, so a case's expected Calls give the order the state asked
  // in. For example, a fresh run records {"drops off", "lock", "run"}.
  void SetAlgorithmCanDone(bool canDone) override { Calls.push_back(canDone ? "unlock" : "lock"); }
  void AcceptDrops(bool accept) override { Calls.push_back(accept ? "drops on" : "drops off"); }
  void LoadPending() override {
    Calls.push_back("load");
    // The word is recorded before the throw, so a failing load still appears among the calls. The
    // state then has to deal with the exception while it is waiting.
    if (LoadFails) throw std::runtime_error("unreadable folder");
  }
  void ForgetRun() override { Calls.push_back("forget run"); }
  void RedrawReadOuts() override { Calls.push_back("redraw"); }
  void ListCleared() override {
    Calls.push_back("cleared");
    // OnCleared lets a test inspect the tree and the state at the moment the host hears of the
    // clear, not only afterwards.
    if (OnCleared) OnCleared();
  }
  void StartRun(bool resume) override { Calls.push_back(resume ? "resume" : "run"); }

  bool Ready = true;
  bool LoadFails = false;
  std::function<void()> OnCleared;
  std::vector<std::string> Calls;
};

// These are the starting states Reach can bring a case to, each one by the state's own commands.
enum TStart : std::uint8_t { stCalcWaiting, stRunning, stStopped, stEnded, stCheckWaiting };

// Each row gives a start and whether the algorithm is ready. It also gives the port's answers in
// the order they are used and the change to make. Last come the kind, status, host calls and
// message count expected after it.
struct TChangeCase {
  const char* Name;
  TStart Start;
  bool AlgorithmReady;
  std::vector<int> Answers;
  std::function<void(TListState&)> Act;
  VSTKind Kind;
  VSTStatus Status;
  std::vector<std::string> Calls;
  std::size_t Messages;
};

std::ostream& operator<<(std::ostream& out, const TChangeCase& c) { return out << c.Name; }

class ListState : public ::testing::TestWithParam<TChangeCase> {
 protected:
  // One root holding one file keeps the tree from being empty when a case runs or clears it.
  ListState() {
    TTreeNode* root = AddNode(Tree, nullptr, "/data", 0);
    AddNode(Tree, root, "a.txt", 1);
  }

  // Brings the state to `start` by its own commands, then forgets what that asked.
  void Reach(TStart start) {
    // A check list is only assigned, so it starts waiting. A calculation list ends with Run, Run
    // then Stop, or Run then RunCompleted, depending on the start asked for.
    if (start == stCheckWaiting) {
      State.AssignKind(vkCheck);
    } else {
      State.AssignKind(vkCalc);
      if (start != stCalcWaiting) State.Run();
      if (start == stStopped) State.Stop();
      if (start == stEnded) State.RunCompleted();
    }
    // Clearing here means a case's expected calls and messages hold only what its own change
    // asked.
    Host.Calls.clear();
    Port.Messages.clear();
  }

  TScriptedPort Port;
  TFileTree Tree;
  TRecordingHost Host;
  // State is declared last, so Port, Tree and Host are already constructed when it is built from
  // them.
  TListState State{Port, Tree, Host};
};

TEST_P(ListState, ChangeAsksTheOtherRolesInOrder) {
  const TChangeCase& c = GetParam();
  Reach(c.Start);
  Host.Ready = c.AlgorithmReady;
  // The scripted answers are used up by the state's questions. In clear_all, IDYES answers the one
  // question, which is also the one message counted.
  Port.Answers.assign(c.Answers.begin(), c.Answers.end());
  c.Act(State);
  EXPECT_EQ(State.Kind(), c.Kind);
  EXPECT_EQ(State.Status(), c.Status);
  EXPECT_EQ(Host.Calls, c.Calls);
  EXPECT_EQ(Port.Messages.size(), c.Messages);
  // An answer left over means the change did not ask a question the case expected.
  EXPECT_TRUE(Port.Answers.empty()) << "a question was not asked";
}

// These wrappers let each case name its change as a plain function.
void Run(TListState& s) { s.Run(); }
void Stop(TListState& s) { s.Stop(); }
void Clear(TListState& s) { s.Clear(); }
void Completed(TListState& s) { s.RunCompleted(); }
void AlgorithmChange(TListState& s) { s.AllowAlgorithmChange(); }
void Load(TListState& s) { s.AssignStatus(vsLoad); }
void RunThenStop(TListState& s) {
  s.Run();
  s.Stop();
}

// The rows show that a run needs a ready algorithm only from waiting, and that a resume neither
// checks it nor turns drops off. They also show that a check list's run never touches the locks or
// drops, and that IDNO leaves kind and status as they were.
INSTANTIATE_TEST_SUITE_P(
    Changes, ListState,
    ::testing::Values(
        TChangeCase{"run_without_an_algorithm", stCalcWaiting, false, {}, Run, vkCalc, vsWait, {}, 1},
        TChangeCase{"fresh_run", stCalcWaiting, true, {}, Run, vkCalc, vsCalc, {"drops off", "lock", "run"}, 0},
        TChangeCase{"resume_asks_nothing", stStopped, false, {}, Run, vkCalc, vsCalc, {"lock", "resume"}, 0},
        TChangeCase{"run_after_the_end_does_nothing", stEnded, true, {}, Run, vkCalc, vsEnd, {}, 0},
        TChangeCase{"stop", stRunning, true, {}, Stop, vkCalc, vsStop, {"unlock"}, 0},
        TChangeCase{"stop_while_waiting_does_nothing", stCalcWaiting, true, {}, Stop, vkCalc, vsWait, {}, 0},
        TChangeCase{"end_of_a_run", stRunning, true, {}, Completed, vkCalc, vsEnd, {"unlock"}, 0},
        TChangeCase{"end_after_a_late_stop", stStopped, true, {}, Completed, vkCalc, vsEnd, {}, 0},
        TChangeCase{"algorithm_change_clears_results",
                    stEnded,
                    true,
                    {IDYES},
                    AlgorithmChange,
                    vkCalc,
                    vsWait,
                    {"forget run", "drops on", "redraw"},
                    1},
        TChangeCase{"algorithm_change_refused", stEnded, true, {IDNO}, AlgorithmChange, vkCalc, vsEnd, {}, 1},
        TChangeCase{"clear_all", stStopped, true, {IDYES}, Clear, vkblank, vsWait, {"cleared"}, 1},
        TChangeCase{"clear_all_refused", stStopped, true, {IDNO}, Clear, vkCalc, vsStop, {}, 1},
        TChangeCase{"clear_while_running_does_nothing", stRunning, true, {}, Clear, vkCalc, vsCalc, {}, 0},
        TChangeCase{"load_then_wait", stCalcWaiting, true, {}, Load, vkCalc, vsWait, {"load"}, 0},
        TChangeCase{"check_list_run_keeps_its_locks", stCheckWaiting, true, {}, Run, vkCheck, vsCalc, {"run"}, 0},
        TChangeCase{
            "check_list_stop_keeps_its_locks", stCheckWaiting, true, {}, RunThenStop, vkCheck, vsStop, {"run"}, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// The exception from LoadPending passes out of AssignStatus, yet the status is still vsWait. Clear
// with IDYES still blanks the list afterwards.
TEST_F(ListState, ALoadingThatFailsStillLeavesTheListWaiting) {
  Reach(stCalcWaiting);
  Host.LoadFails = true;
  EXPECT_THROW(State.AssignStatus(vsLoad), std::runtime_error);
  EXPECT_EQ(State.Status(), vsWait);
  Port.Answers = {IDYES};
  State.Clear();  // still usable, if only to be cleared
  EXPECT_EQ(State.Kind(), vkblank);
}

TEST_F(ListState, ClearingEmptiesTheTreeBeforeTheOtherRolesHearOfIt) {
  Reach(stEnded);
  // The filter applies because the run has ended and ncWait is set in the bar's mask, so not
  // everything is shown before the clear.
  State.Filter(ncWait, (1u << ncWait) | (1u << AllResults));
  ASSERT_FALSE(State.AllShown());
  // Indent starts at 0, so reading 18 afterwards shows that ClearList itself set the calculation
  // look.
  Port.Indent = 0;
  Host.OnCleared = [&] {
    EXPECT_TRUE(Tree.IsEmpty());
    EXPECT_EQ(State.Kind(), vkblank);
    EXPECT_EQ(State.Status(), vsWait);
    EXPECT_TRUE(State.AllShown());
  };
  State.ClearList();
  EXPECT_EQ(Host.Calls, std::vector<std::string>{"cleared"});
  EXPECT_EQ(Port.Indent, 18) << "the tree's look back to a calculation list's";
  EXPECT_EQ(Port.TreeColor, CalculationBlue);
}

// Filter is ignored while running and for a result whose bit is missing from the mask. AllResults
// makes everything shown again.
TEST_F(ListState, FiltersWaitForTheRunAndForAResultTheBarShows) {
  Reach(stRunning);
  State.Filter(ncWait, (1u << ncWait) | (1u << AllResults));
  EXPECT_TRUE(State.AllShown()) << "ignored while running";
  State.Stop();
  State.Filter(ncGood, (1u << ncWait) | (1u << AllResults));
  EXPECT_TRUE(State.AllShown()) << "ignored for a result the bar does not show";
  State.Filter(ncWait, (1u << ncWait) | (1u << AllResults));
  EXPECT_FALSE(State.AllShown());
  State.Filter(AllResults, (1u << ncWait) | (1u << AllResults));
  EXPECT_TRUE(State.AllShown());
}

}  // namespace
