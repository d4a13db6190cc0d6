#pragma once
// The upkeep of a checked ".foh" list once its check has run: its report, the
// list written again as the disk is now, and the entries below its folders that
// it does not hold, shown marked new. It leaves the list's state to the window
// through TUpkeepHost.

#include <cstdint>
#include <string>

#include "app/algorithm_buttons.h"
#include "app/vst_state.h"
#include "filelist/tree.h"

class TMainWindowPort;
class TDateSource;
class TListLoading;
class TListRun;
struct TListUpdate;
enum TReportFormat : std::uint8_t;

// What the upkeep needs of the window around it.
class TUpkeepHost : public TListStateView {
 public:
  // The algorithm of the checked list.
  virtual TAlgChoice ListAlgorithm() const = 0;
  // Everything back to an empty list, without a question.
  virtual void ClearList() = 0;
  virtual void RefreshFilterBar() = 0;

 protected:
  ~TUpkeepHost() = default;
};

class TListUpkeep final {
 public:
  TListUpkeep(TMainWindowPort& port, const TDateSource& dates, TFileTree& tree, TListLoading& loading,
              const TListRun& run, TUpkeepHost& host)
      : FPort(port), FDates(dates), FTree(tree), FLoading(loading), FRun(run), FHost(host) {}

  void SetShowsNewEntries(bool shows) { FShowsNewEntries = shows; }

  // "Save Report...": allowed after a check has run, else the user is told.
  bool CanSaveReport();
  // Writes the report; false when it was not written, after telling the user why.
  bool SaveReportChosen(const std::string& reportPath, TReportFormat format);
  // "Update List": writes the checked ".foh" list again with the new entries,
  // behind the precheck window, then loads the list it wrote. Applies once a
  // check of such a list has run and while nothing else runs; else the user is told.
  bool CanUpdateList() const;
  void UpdateList();
  // After a finished check, when asked to: the entries the list does not hold.
  void ShowNewEntries();

 private:
  void TellUpdate(const TListUpdate& update);

  TMainWindowPort& FPort;
  const TDateSource& FDates;
  TFileTree& FTree;
  TListLoading& FLoading;
  const TListRun& FRun;
  TUpkeepHost& FHost;
  bool FShowsNewEntries = false;
};
