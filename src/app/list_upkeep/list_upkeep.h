#pragma once
// The upkeep of a checked list: its report, the ".foh" list written again as
// the disk is now, the entries below its folders that it does not hold, shown
// marked new, and its comparison with another list in place of the disk. It
// leaves the list's state to the window through TUpkeepHost.

#include <cstdint>
#include <string>

#include "app/vst_state.h"
#include "filelist/tree.h"

class TMainWindowPort;
class TDateSource;
class TAlgorithmChoice;
class TListLoading;
class TListRun;
struct TListUpdate;
enum TReportFormat : std::uint8_t;

// What the upkeep needs of the window around it.
class TUpkeepHost : public TListStateView {
 public:
  virtual void AssignStatus(VSTStatus value) = 0;
  // Everything back to an empty list, without a question.
  virtual void ClearList() = 0;
  virtual void ShowPercent(std::int32_t total, std::int32_t done) = 0;
  virtual void RefreshFilterBar() = 0;

 protected:
  ~TUpkeepHost() = default;
};

class TListUpkeep final {
 public:
  TListUpkeep(TMainWindowPort& port, const TDateSource& dates, TFileTree& tree, const TAlgorithmChoice& algorithm,
              TListLoading& loading, TListRun& run, TUpkeepHost& host)
      : FPort(port), FDates(dates), FTree(tree), FAlgorithm(algorithm), FLoading(loading), FRun(run), FHost(host) {}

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
  // "Compare With List...": allowed on a loaded list while nothing runs or
  // loads, before or after its check; else the user is told.
  bool CanCompareWithList();
  // Marks every entry as a check would, with the list at `otherList` in place
  // of the disk, and ends the list's check; what only that list holds is shown
  // as new entries. False when the lists cannot be compared, after telling why.
  bool CompareWithListChosen(const std::string& otherList);
  // The full path of the list the marks were compared with; empty when they came from the disk.
  const std::string& ComparedList() const { return FComparedList; }
  // A newly loaded list's marks come from the disk again.
  void CheckListLoaded() { FComparedList.clear(); }

 private:
  void TellUpdate(const TListUpdate& update);

  TMainWindowPort& FPort;
  const TDateSource& FDates;
  TFileTree& FTree;
  const TAlgorithmChoice& FAlgorithm;
  TListLoading& FLoading;
  TListRun& FRun;
  TUpkeepHost& FHost;
  bool FShowsNewEntries = false;
  std::string FComparedList;
};
