// The assignment rules of inKind and inStatus, the values at creation, and
// the internal errors of combinations that commands never produce.

#include "filelist/assertion.h"
#include "window_fixture.h"

namespace {

// A freshly built fixture window, with nothing dropped and no algorithm chosen, must report a
// blank list that waits, no selected algorithm button, no current node and empty counters; the
// Port checks that follow cover what the window has passed on to its scripted port in that same
// state.
TEST_F(TWindowTest, CreationGivesTheStartUpState) {
  EXPECT_EQ(Window.inKind(), vkblank);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_EQ(Window.SelectedAlgButton(), std::nullopt);
  EXPECT_EQ(Window.CurrentNode(), nullptr);
  EXPECT_EQ(Window.DoneCount(), 0);
  EXPECT_TRUE(Window.AllShown());
  EXPECT_FALSE(Window.ParamsTaken());
  EXPECT_EQ(Window.LastFold(), "");
  EXPECT_TRUE(Window.PendingPaths().empty());
  EXPECT_EQ(Window.PresentResults(), 0);
  EXPECT_EQ(Window.ScanCounters().ScanFolds, 0);
  EXPECT_EQ(Window.ScanCounters().ScanFiles, 0);
  EXPECT_TRUE(Window.vst().IsEmpty());
  // What the window shows.
  EXPECT_TRUE(Port.AcceptsDrops);
  EXPECT_TRUE(Port.CanDone);
  EXPECT_EQ(Port.TreeColor, CalculationBlue);
  EXPECT_EQ(Port.ReadOuts[roFolds], "---");
  EXPECT_EQ(Port.ReadOuts[roFiles], "---");
  EXPECT_FALSE(Port.ReadOuts.contains(roPercent)) << "Percent keeps the window's own ---";
  EXPECT_EQ(Port.FilterBar, 0) << "every filter button empty";
  EXPECT_TRUE(Port.Messages.empty());
}

// What an internal error must leave as it was.
struct TSnapshot {
  // Kind and Status are the window's own two state variables, while the other three fields are
  // read from the port, so one snapshot catches both a changed state and a visible side effect of
  // a failing call.
  VSTKind Kind;
  VSTStatus Status;
  bool CanDone;
  bool AcceptsDrops;
  // Only the count of messages is kept: a failing call that showed any new message box makes the
  // count differ, which is all the comparison needs.
  std::size_t Messages;
  // The defaulted comparison checks every member in declaration order, so EXPECT_EQ on two
  // snapshots fails as soon as any single field differs.
  bool operator==(const TSnapshot&) const = default;
};

// Takes the window and the port by const reference, so taking a snapshot cannot itself change what
// it records.
TSnapshot Snap(const TMainWindow& window, const TScriptedPort& port) {
  return {window.inKind(), window.inStatus(), port.CanDone, port.AcceptsDrops, port.Messages.size()};
}

// One table row: the kind and status to reach first, the call expected to fail there, the Line()
// value the failure must carry, and the name gtest gives the instance.
struct TErrorCase {
  VSTKind Kind;
  VSTStatus Status;
  std::function<void(TMainWindow&)> Act;
  // Must equal failure.Line(), and is also spliced into the expected what() text, so a row with
  // the wrong value fails on two expectations.
  int Line;
  const char* Name;
};

// Lets gtest print a failing case by its Name instead of dumping the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const TErrorCase& c) { return out << c.Name; }

class InternalErrors : public TWindowTest, public ::testing::WithParamInterface<TErrorCase> {};

// AtState brings the window to the row's kind and status and runs the body there, so the snapshot
// below records the reached state and not the start-up one.
TEST_P(InternalErrors, NameUnit1AndTheirLineAndChangeNothing) {
  const TErrorCase& c = GetParam();
  AtState(c.Kind, c.Status, [&] {
    TSnapshot before = Snap(Window, Port);
    // Only TAssertionFailure is caught; any other exception leaves the body and fails the test as
    // an uncaught exception.
    try {
      c.Act(Window);
      // Reached only when Act returns normally; the snapshot comparison below still runs, so a
      // call that wrongly succeeds and changes the state reports both problems.
      ADD_FAILURE() << "no internal error";
    } catch (const TAssertionFailure& failure) {
      EXPECT_EQ(failure.Unit(), "Unit1");
      EXPECT_EQ(failure.Line(), c.Line);
      EXPECT_EQ(std::string(failure.what()), "Assertion failure (Unit1, line " + std::to_string(c.Line) + ")");
    }
    // Equal snapshots show that the failure was raised before any state or port change; for
    // example AssignStatus(vsStop) on a blank waiting list must leave the status at vsWait and the
    // drop and algorithm flags as they were.
    EXPECT_EQ(Snap(Window, Port), before);
  });
}

// Kind, Status and Percent bind their arguments by copy into an Act, so each table row reads as a
// state plus the call made in it, and the captured values outlive the helper call.
std::function<void(TMainWindow&)> Kind(VSTKind value) {
  return [value](TMainWindow& w) { w.AssignKind(value); };
}
std::function<void(TMainWindow&)> Status(VSTStatus value) {
  return [value](TMainWindow& w) { w.AssignStatus(value); };
}
// Arguments go total first, then done: Percent(1, 2) asks to show two done out of one, which the
// table expects to fail in any state.
std::function<void(TMainWindow&)> Percent(std::int32_t total, std::int32_t done) {
  return [total, done](TMainWindow& w) { w.ShowPercent(total, done); };
}
// Counts and Run take no argument, so the plain functions convert to the Act type directly.
void Counts(TMainWindow& w) { w.ShowCounts(); }
void Run(TMainWindow& w) { w.btnRunClick(); }

// Every combination of the tables that the commands can bring about in a
// state, and the read-outs asked at the wrong moment.
INSTANTIATE_TEST_SUITE_P(KindAndStatusTables, InternalErrors,
                         ::testing::Values(
                             // inKind
                             TErrorCase{vkblank, vsWait, Kind(vkblank), 310, "blank_to_blank"},
                             TErrorCase{vkblank, vsLoad, Kind(vkblank), 310, "blank_loading_to_blank"},
                             TErrorCase{vkCalc, vsWait, Kind(vkCalc), 323, "calc_to_calc"},
                             TErrorCase{vkCheck, vsWait, Kind(vkCalc), 324, "check_to_calc"},
                             TErrorCase{vkCalc, vsEnd, Kind(vkCheck), 334, "calc_to_check"},
                             TErrorCase{vkCheck, vsEnd, Kind(vkCheck), 335, "check_to_check"},
                             // inStatus of an empty or a calculation list
                             TErrorCase{vkblank, vsWait, Status(vsWait), 365, "blank_wait_to_wait"},
                             TErrorCase{vkCalc, vsWait, Status(vsWait), 365, "calc_wait_to_wait"},
                             TErrorCase{vkCalc, vsCalc, Status(vsWait), 366, "calc_calc_to_wait"},
                             TErrorCase{vkblank, vsLoad, Status(vsWait), 385, "blank_load_to_wait"},
                             TErrorCase{vkCalc, vsLoad, Status(vsWait), 385, "calc_load_to_wait"},
                             TErrorCase{vkCalc, vsCalc, Status(vsCalc), 405, "calc_calc_to_calc"},
                             TErrorCase{vkCalc, vsEnd, Status(vsCalc), 411, "calc_end_to_calc"},
                             TErrorCase{vkCalc, vsLoad, Status(vsCalc), 413, "calc_load_to_calc"},
                             TErrorCase{vkblank, vsLoad, Status(vsCalc), 413, "blank_load_to_calc"},
                             TErrorCase{vkblank, vsWait, Status(vsStop), 417, "blank_wait_to_stop"},
                             TErrorCase{vkCalc, vsWait, Status(vsStop), 417, "calc_wait_to_stop"},
                             TErrorCase{vkCalc, vsStop, Status(vsStop), 422, "calc_stop_to_stop"},
                             TErrorCase{vkCalc, vsEnd, Status(vsStop), 423, "calc_end_to_stop"},
                             TErrorCase{vkCalc, vsLoad, Status(vsStop), 425, "calc_load_to_stop"},
                             TErrorCase{vkblank, vsLoad, Status(vsStop), 425, "blank_load_to_stop"},
                             TErrorCase{vkCalc, vsWait, Status(vsEnd), 429, "calc_wait_to_end"},
                             TErrorCase{vkblank, vsWait, Status(vsEnd), 429, "blank_wait_to_end"},
                             TErrorCase{vkCalc, vsStop, Status(vsEnd), 434, "calc_stop_to_end"},
                             TErrorCase{vkCalc, vsEnd, Status(vsEnd), 435, "calc_end_to_end"},
                             TErrorCase{vkblank, vsLoad, Status(vsEnd), 437, "blank_load_to_end"},
                             TErrorCase{vkCalc, vsLoad, Status(vsEnd), 437, "calc_load_to_end"},
                             TErrorCase{vkblank, vsLoad, Status(vsLoad), 361, "blank_load_to_load"},
                             TErrorCase{vkCalc, vsCalc, Status(vsLoad), 361, "calc_calc_to_load"},
                             TErrorCase{vkCalc, vsStop, Status(vsLoad), 361, "calc_stop_to_load"},
                             TErrorCase{vkCalc, vsEnd, Status(vsLoad), 361, "calc_end_to_load"},
                             TErrorCase{vkCalc, vsLoad, Status(vsLoad), 361, "calc_load_to_load"},
                             TErrorCase{vkCalc, vsCalc, Status(vsAlgChg), 349, "calc_calc_algorithm_change"},
                             TErrorCase{vkblank, vsLoad, Status(vsAlgChg), 347, "blank_load_algorithm_change"},
                             TErrorCase{vkCalc, vsLoad, Status(vsAlgChg), 347, "calc_load_algorithm_change"},
                             // inStatus of a check list
                             TErrorCase{vkCheck, vsWait, Status(vsWait), 457, "check_wait_to_wait"},
                             TErrorCase{vkCheck, vsStop, Status(vsWait), 457, "check_stop_to_wait"},
                             TErrorCase{vkCheck, vsEnd, Status(vsWait), 457, "check_end_to_wait"},
                             TErrorCase{vkCheck, vsCalc, Status(vsWait), 457, "check_calc_to_wait"},
                             TErrorCase{vkCheck, vsLoad, Status(vsWait), 457, "check_load_to_wait"},
                             TErrorCase{vkCheck, vsCalc, Status(vsCalc), 471, "check_calc_to_calc"},
                             TErrorCase{vkCheck, vsEnd, Status(vsCalc), 471, "check_end_to_calc"},
                             TErrorCase{vkCheck, vsLoad, Status(vsCalc), 471, "check_load_to_calc"},
                             TErrorCase{vkCheck, vsWait, Status(vsStop), 482, "check_wait_to_stop"},
                             TErrorCase{vkCheck, vsEnd, Status(vsStop), 482, "check_end_to_stop"},
                             TErrorCase{vkCheck, vsStop, Status(vsStop), 482, "check_stop_to_stop"},
                             TErrorCase{vkCheck, vsLoad, Status(vsStop), 482, "check_load_to_stop"},
                             TErrorCase{vkCheck, vsWait, Status(vsEnd), 489, "check_wait_to_end"},
                             TErrorCase{vkCheck, vsStop, Status(vsEnd), 489, "check_stop_to_end"},
                             TErrorCase{vkCheck, vsEnd, Status(vsEnd), 489, "check_end_to_end"},
                             TErrorCase{vkCheck, vsLoad, Status(vsEnd), 489, "check_load_to_end"},
                             TErrorCase{vkCheck, vsWait, Status(vsLoad), 453, "check_wait_to_load"},
                             TErrorCase{vkCheck, vsLoad, Status(vsLoad), 453, "check_load_to_load"},
                             TErrorCase{vkCheck, vsCalc, Status(vsLoad), 453, "check_calc_to_load"},
                             TErrorCase{vkCheck, vsStop, Status(vsLoad), 453, "check_stop_to_load"},
                             TErrorCase{vkCheck, vsEnd, Status(vsLoad), 453, "check_end_to_load"},
                             TErrorCase{vkCheck, vsWait, Status(vsAlgChg), 449, "check_wait_algorithm_change"},
                             TErrorCase{vkCheck, vsStop, Status(vsAlgChg), 449, "check_stop_algorithm_change"},
                             TErrorCase{vkCheck, vsEnd, Status(vsAlgChg), 449, "check_end_algorithm_change"},
                             TErrorCase{vkCheck, vsCalc, Status(vsAlgChg), 449, "check_calc_algorithm_change"},
                             // read-outs and Run
                             TErrorCase{vkCalc, vsWait, Percent(1, 2), 498, "percent_past_its_total"},
                             TErrorCase{vkCalc, vsStop, Percent(3, 1), 519, "percent_of_a_stopped_calculation"},
                             TErrorCase{vkCalc, vsLoad, Percent(3, 1), 519, "percent_of_a_calculation_list_loading"},
                             TErrorCase{vkCheck, vsStop, Percent(3, 1), 536, "percent_of_a_stopped_check"},
                             TErrorCase{vkCalc, vsCalc, Counts, 558, "counts_of_a_running_calculation"},
                             TErrorCase{vkCheck, vsEnd, Counts, 587, "counts_of_a_finished_check"},
                             TErrorCase{vkCalc, vsLoad, Run, 1305, "run_while_loading"}),
                         [](const auto& info) { return std::string(info.param.Name); });

// On an empty list vkCalc leaves drops and the algorithm buttons enabled, in contrast with vkCheck
// in the next test.
TEST_F(TWindowTest, KindOfAnEmptyListChangesWithItsEffects) {
  Window.AssignKind(vkCalc);
  EXPECT_EQ(Window.inKind(), vkCalc);
  EXPECT_TRUE(Port.AcceptsDrops);
  EXPECT_TRUE(Port.CanDone);
}

// After vkCheck, FilesDropped returns false for a new folder, and an algorithm press changes
// neither the window's selection nor the button the port shows pressed.
TEST_F(TWindowTest, CheckKindLocksTheAlgorithmAndRefusesDrops) {
  Window.AssignKind(vkCheck);
  EXPECT_EQ(Window.inKind(), vkCheck);
  EXPECT_FALSE(Port.AcceptsDrops);
  EXPECT_FALSE(Port.CanDone);
  EXPECT_FALSE(Window.FilesDropped({Disk.MakeFolder("late")}));
  Window.AlgorithmButtonPressed(abSHA1);
  EXPECT_EQ(Window.SelectedAlgButton(), std::nullopt) << "a locked button ignores the press";
  EXPECT_EQ(Port.ButtonDown, std::nullopt);
}

// Load drops the data folder first, Choose presses the SHA-256 button, and ReleaseAgain presses
// that same button a second time, which leaves no algorithm chosen.
struct TRunNoticeCase {
  bool Load;
  bool Choose;
  bool ReleaseAgain;
  const char* Notice;
};

std::ostream& operator<<(std::ostream& out, const TRunNoticeCase& c) { return out << c.Notice; }

class RunNotices : public TWindowTest, public ::testing::WithParamInterface<TRunNoticeCase> {};

// Each row must end in exactly one message box and no run: the status stays vsWait and no
// percentage was sent to the port.
TEST_P(RunNotices, LeaveTheListWaiting) {
  const TRunNoticeCase& c = GetParam();
  if (c.Load) LoadDataFolder();
  if (c.Choose) Choose(abSHA256);
  if (c.ReleaseAgain) Choose(abSHA256);
  Window.btnRunClick();
  ASSERT_EQ(Port.Messages.size(), 1u);
  EXPECT_EQ(Port.Messages[0].Text, c.Notice);
  EXPECT_EQ(Port.Messages[0].Caption, "Infomation");
  // The flags are compared as given; the notice differs from the warning below, which is sent with
  // other flags.
  EXPECT_EQ(Port.Messages[0].Flags, 0x40u);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_TRUE(Port.CanDone);
  EXPECT_TRUE(Port.Percents.empty()) << "no run started";
}

// The first row, with nothing loaded and no algorithm, gets the algorithm notice, so the algorithm
// is checked before whether there is anything to calculate.
INSTANTIATE_TEST_SUITE_P(NoAlgorithmOrNothingToDo, RunNotices,
                         ::testing::Values(TRunNoticeCase{false, false, false, "Please select a hash algorithm."},
                                           TRunNoticeCase{false, true, false, "No files or folds will calculate!"},
                                           TRunNoticeCase{true, false, false, "Please select a hash algorithm."},
                                           TRunNoticeCase{true, true, true, "Please select a hash algorithm."}));

// OnPump runs while the run pumps messages; on the first pump in vsCalc it checks the locks and
// then clicks Stop from inside the run, so btnRunClick returns with the status already at vsStop.
// sawRunning makes those checks and the Stop happen only once.
TEST_F(TWindowTest, RunLocksTheAlgorithmAndDropsUntilItStops) {
  LoadDataFolder();
  Choose(abMD5);
  bool sawRunning = false;
  Port.OnPump = [&] {
    if (Window.inStatus() != vsCalc || sawRunning) return;
    sawRunning = true;
    EXPECT_FALSE(Port.CanDone);
    EXPECT_FALSE(Port.AcceptsDrops);
    EXPECT_FALSE(Window.FilesDropped({Disk.MakeFolder("late")}));
    Window.btnStopClick();
    EXPECT_EQ(Window.inStatus(), vsStop);
    EXPECT_TRUE(Port.CanDone) << "a stopped run's algorithm can be changed";
  };
  Window.btnRunClick();
  Port.OnPump = nullptr;
  ASSERT_TRUE(sawRunning);
  EXPECT_EQ(Window.inStatus(), vsStop);
  // Drops stay refused after the Stop, and also after the run ends below, so a list that has run
  // never accepts new folders.
  EXPECT_FALSE(Port.AcceptsDrops);

  // A resume asks nothing, not even for the released algorithm button.
  Choose(abMD5);
  ASSERT_EQ(Window.DownAlgButton(), std::nullopt);
  Window.btnRunClick();
  EXPECT_TRUE(Port.Messages.empty());
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_TRUE(Port.CanDone);
  EXPECT_FALSE(Port.AcceptsDrops);
}

TEST_F(TWindowTest, NewAlgorithmAfterARunAsksBeforeClearingTheResults) {
  std::string folder = LoadDataFolder();
  // b.txt is removed before the run, so its mark differs from a.txt's and the clear further down
  // can show that it resets only the marks the run computed.
  std::remove((folder + "/b.txt").c_str());
  Choose(abMD5);
  Window.btnRunClick();
  ASSERT_EQ(Marks(Window.vst()), "data:0 a.txt:2 b.txt:5");
  std::string digest = Node("a.txt")->Data.Digest;

  // Port.Answers supplies the answer to the next message box; IDNO keeps everything: the status
  // stays vsEnd, MD5 stays shown in the button and the menu, and the digest is unchanged.
  Port.Answers = {IDNO};
  Choose(abSHA1);
  EXPECT_EQ(Port.Messages.back().Text, "This will clear saved hash data, continoues?");
  EXPECT_EQ(Port.Messages.back().Caption, "Warning");
  EXPECT_EQ(Port.Messages.back().Flags, 0x34u);
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_EQ(Window.SelectedAlgButton(), abMD5);
  EXPECT_EQ(Port.ButtonDown, abMD5);
  EXPECT_EQ(Port.MenuChecked, abMD5);
  EXPECT_EQ(Node("a.txt")->Data.Digest, digest);

  // IDYES clears the results: the list waits again with SHA-1 selected, the percent read-out is
  // reset, drops are accepted again and the digest is emptied.
  Port.Answers = {IDYES};
  Choose(abSHA1);
  EXPECT_EQ(Window.inStatus(), vsWait);
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA1);
  EXPECT_EQ(Port.ButtonDown, abSHA1);
  EXPECT_EQ(Port.MenuChecked, abSHA1);
  EXPECT_EQ(Port.ReadOuts[roPercent], "---");
  EXPECT_TRUE(Port.AcceptsDrops);
  EXPECT_EQ(Node("a.txt")->Data.Digest, "");
  EXPECT_EQ(Marks(Window.vst()), "data:0 a.txt:1 b.txt:5") << "only computed marks go";
  // PresentResults is treated as a bit set indexed by result kind; the ncHashed bit must be clear
  // once no digest is left.
  EXPECT_EQ(Window.PresentResults() & (1u << ncHashed), 0u);

  // The new algorithm runs from the start and writes the list again.
  Window.btnRunClick();
  // A SHA-1 digest written as hexadecimal text has 40 characters, so this shows the run used the
  // new algorithm; each finished run writes the list once, hence two.
  EXPECT_EQ(Node("a.txt")->Data.Digest.size(), 40u);
  EXPECT_EQ(Port.ListsWritten.size(), 2u);
}

// While the list still waits no results exist, so switching from MD5 to SHA-512 clears nothing and
// shows no warning.
TEST_F(TWindowTest, AlgorithmChangeWhileWaitingAsksNothing) {
  LoadDataFolder();
  Choose(abMD5);
  Choose(abSHA512);
  EXPECT_TRUE(Port.Messages.empty());
  EXPECT_EQ(Window.SelectedAlgButton(), abSHA512);
}

// Messages left by loading the check list are cleared, so that only what the run shows is counted
// below.
TEST_F(TWindowTest, CheckListRunsWithoutAlgorithmChecksAndStaysLocked) {
  LoadCheckList();
  Port.Messages.clear();
  EXPECT_FALSE(Port.CanDone);
  Window.btnRunClick();
  EXPECT_TRUE(Port.Messages.empty());
  EXPECT_EQ(Window.inStatus(), vsEnd);
  EXPECT_FALSE(Port.CanDone) << "a check list keeps its algorithm";
  EXPECT_FALSE(Port.AcceptsDrops);
  EXPECT_EQ(Marks(Window.vst()), "checked:0 a.txt:3 b.txt:3");
}

// The list is cleared with IDYES, a.txt is deleted from the checked folder and the list is dropped
// again, so a.txt is missing and the ncMiss filter hides b.txt.
TEST_F(TWindowTest, RunShowsTheWholeListFirst) {
  std::string list = LoadCheckList();
  Port.Answers = {IDYES};
  Window.btnClearClick();
  std::remove((Disk.Path() + "/checked/a.txt").c_str());
  Drop({list});
  // A filter, then a run: everything is shown again before the run starts.
  Window.FilterButtonClick(ncMiss);
  ASSERT_FALSE(Window.AllShown());
  ASSERT_FALSE(Node("b.txt")->IsVisible());
  bool checkedVisibility = false;
  // On the first pump in vsCalc the run must already have undone the filter, and a filter click
  // made there must leave every row shown.
  Port.OnPump = [&] {
    if (checkedVisibility || Window.inStatus() != vsCalc) return;
    checkedVisibility = true;
    EXPECT_TRUE(Window.AllShown());
    EXPECT_TRUE(Node("b.txt")->IsVisible());
    Window.FilterButtonClick(ncMiss);  // ignored while the run calculates
    EXPECT_TRUE(Window.AllShown());
  };
  Window.btnRunClick();
  EXPECT_TRUE(checkedVisibility);
}

}  // namespace
