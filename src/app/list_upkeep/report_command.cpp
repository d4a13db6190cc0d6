// "Save Report...": the checked list's report, written by the same code as the
// command line's check --report, after a check has run.

#include "app/algorithm_choice/algorithm_choice.h"
#include "app/list_upkeep/check_report.h"
#include "app/list_upkeep/list_upkeep.h"
#include "app/loading/list_loading.h"
#include "app/main_window_port.h"

// Two calls share the window's state: CanSaveReport allows the command only on a check view that
// has ended or stopped with a run algorithm. SaveReportChosen composes the report from the tree,
// the checked list's path and the algorithm's name, then saves it. Any result but lsWritten is
// shown to the user as a warning.
bool TListUpkeep::CanSaveReport() {
  bool allowed = FHost.Kind() == vkCheck && (FHost.Status() == vsEnd || FHost.Status() == vsStop) &&
                 FAlgorithm.HasRunAlgorithm();
  if (!allowed) FPort.ShowMessageBox("Not allow this command in current state", "Information", InformationOk);
  return allowed;
}

bool TListUpkeep::SaveReportChosen(const std::string& reportPath, TReportFormat format) {
  // Refuses without a message, unlike CanSaveReport, and does not check the status again.
  if (FHost.Kind() != vkCheck || !FAlgorithm.HasRunAlgorithm()) return false;
  std::string algorithm(FAlgorithm.RunAlgorithmName());
  std::string report = ComposeCheckReport(FTree, FLoading.CheckedList(), algorithm, format);
  TListSave save = SaveCheckReport(reportPath, FLoading.CheckedList(), report);
  if (save.Result == TListSave::lsWritten) return true;
  std::string why =
      save.Result == TListSave::lsNameTaken ? save.Reason : "it could not be written (" + save.Reason + ")";
  FPort.ShowMessageBox("No report written to '" + reportPath + "': " + why, "Warning", WarningOk);
  return false;
}
