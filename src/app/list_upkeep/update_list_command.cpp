// "Update List": the checked ".foh" list written again by the same code as the
// command line's update, with the questions asked in message boxes. Afterwards
// the window loads the list it wrote, so what it shows is that list.

#include "app/algorithm_choice/algorithm_choice.h"
#include "app/list_upkeep/list_update.h"
#include "app/list_upkeep/list_upkeep.h"
#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "app/run/list_run.h"
#include "digest/digest_stream.h"
#include "hashlist/list_paths.h"

namespace {

// The precheck window's bar and Abort, and the update's questions as boxes.
class TUpdateQuestions final : public TListUpdatePort {
 public:
  explicit TUpdateQuestions(TMainWindowPort& port) : FPort(port) {}

  // In both questions Cancel, and only Cancel, leaves the list as it is; the
  // other buttons say what they do to it.
  bool TakeBadFiles(std::int32_t files) override {
    return FPort.ShowQuestion(
               std::to_string(files) + " listed files differ from the list. Take them into the list as they are now?",
               "Warning", WarningOkCancel, {.Ok = "Take Changed Files"}) == IDOK;
  }
  TMissingChoice AskAboutMissing(std::int32_t entries) override {
    int answer =
        FPort.ShowQuestion(std::to_string(entries) + " listed files and folds are missing. Drop them from the list?",
                           "Warning", WarningYesNoCancel, {.Yes = "Drop Missing", .No = "Keep Missing"});
    return answer == IDYES ? mcDrop : answer == IDNO ? mcKeep : mcCancel;
  }
  void PumpEvents() override { FPort.PumpEvents(); }
  void SetProgress(int position, int maximum) override { FPort.SetProgress(position, maximum); }
  void ShowFound(std::int32_t folds, std::int32_t files) override { FPort.ShowFound(folds, files); }
  bool Aborted() const override { return FPort.Aborted(); }
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned flags) override {
    return FPort.ShowMessageBox(text, caption, flags);
  }
  int ShowMessageBoxWithReason(const std::string& text, const std::string& caption, unsigned flags,
                               const std::string& reason) override {
    return FPort.ShowMessageBoxWithReason(text, caption, flags, reason);
  }

 private:
  TMainWindowPort& FPort;
};

}  // namespace

bool TListUpkeep::CanUpdateList() const {
  // Marks compared with another list say nothing of the files on disk.
  return FHost.Kind() == vkCheck && (FHost.Status() == vsEnd || FHost.Status() == vsStop) && !FLoading.Loading() &&
         FAlgorithm.Selected() && FComparedList.empty() && !FTree.IsEmpty() &&
         FTree.GetFirst()->Data.Layout == nlTree;
}

void TListUpkeep::UpdateList() {
  if (!CanUpdateList()) {
    FPort.ShowMessageBox("Not allow this command in current state", "Information", InformationOk);
    return;
  }
  TListAlgo algorithm = ListAlgoOfName(TDigestStream(DigestAlgoOf(*FAlgorithm.Selected())).ListName());
  TUpdateQuestions questions(FPort);
  TListUpdate update;
  FLoading.ShowPrecheckWindow(
      [&] { update = UpdateHashList(FTree, FLoading.CheckedList(), algorithm, questions, FDates, FRun.Reading()); });
  if (update.Result == TListUpdate::urWritten) {
    FHost.ClearList();
    FLoading.LoadPaths({update.ListPath});
  }
  TellUpdate(update);
}

// The counts in the words of the command line's summary.
void TListUpkeep::TellUpdate(const TListUpdate& update) {
  const std::string& list = update.ListPath;
  switch (update.Result) {
    case TListUpdate::urWritten: {
      std::string text = "'" + list + "' is updated: " + std::to_string(update.Kept) + " kept, " +
                         std::to_string(update.Added.size()) + " new, " + std::to_string(update.Renewed.size()) +
                         " renewed, " + std::to_string(update.Dropped.size()) + " dropped, " +
                         std::to_string(update.Unreadable.size()) + " unreadable.";
      if (update.Dropped.empty() && !update.Missing.empty()) {
        text += "\r\n" + std::to_string(update.Missing.size()) + " missing entries are kept in the list.";
      }
      if (!update.Unreadable.empty()) {
        text += "\r\n" + std::to_string(update.Unreadable.size()) +
                " files could not be read or folds could not be listed; listed ones keep what the list held.";
      }
      if (!update.Replaced.empty()) {
        text += "\r\n" + std::to_string(update.Replaced.size()) +
                " listed entries were replaced by another kind of entry and are taken out.";
      }
      if (!update.Duplicates.empty()) {
        text += "\r\n" + std::to_string(update.Duplicates.size()) + " entries listed twice are written once.";
      }
      text += "\r\nThe previous list is '" + BackupPathOf(list) + "'.";
      bool whole = update.IsWhole();
      FPort.ShowMessageBox(text, whole ? "Information" : "Warning", whole ? InformationOk : WarningOk);
      return;
    }
    case TListUpdate::urNothingLeft:
      FPort.ShowMessageBox(
          "Everything the list holds is missing, so nothing would be left of it; '" + list + "' is left as it is.",
          "Warning", WarningOk);
      return;
    case TListUpdate::urNamesItself:
      FPort.ShowMessageBox("'" + list +
                               "' lists itself or its backup as an entry, which no save can keep true; it is "
                               "left as it is.",
                           "Warning", WarningOk);
      return;
    case TListUpdate::urStopped:
      FPort.ShowMessageBox("The update was aborted; '" + list + "' is left as it is.", "Information", InformationOk);
      return;
    default:  // the user said so, or the save has told why
      return;
  }
}
