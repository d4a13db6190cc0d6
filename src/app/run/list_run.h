#pragma once
// The calculation and verification run over the whole list: where it stands,
// how many files it has done, and how many readers it reads with. It tests and
// digests the nodes, marks them, saves a calculation list's roots as their last
// node is done, and leaves the list's state to the window through TRunHost.

#include <cstdint>
#include <optional>
#include <string_view>

#include "app/run/resume_points.h"
#include "app/run/run_reading.h"
#include "app/vst_state.h"
#include "digest/hash.h"
#include "filelist/read_buffer.h"
#include "filelist/tree.h"
#include "hashlist/list_time.h"

class TMainWindowPort;
class TDateSource;
class TEntryLookup;
class TReadableFile;
class TRunAhead;
struct TFileDigest;
struct TPartialDigest;
struct TReadOutcome;

// What the run needs of the window around it.
// Its status is read between the steps of a run: a Stop sets it to vsStop.
class TRunHost : public TListStateView {
 public:
  // The running Percent read-out.
  virtual void ShowRunPercent(std::int32_t total, std::int32_t done) = 0;
  // A file's result has been marked and counted as the `done`th of `total`.
  virtual void FileCounted(NodeCheck result, std::int32_t total, std::int32_t done) = 0;
  // The run went through the whole list; a Stop may have come during the last
  // node's disk test.
  virtual void RunCompleted() = 0;
  // When the list being checked was made, for telling its bad files apart.
  virtual std::optional<TFileTime> ListMadeTime() const = 0;

 protected:
  ~TRunHost() = default;
};

class TListRun final {
 public:
  // Bytes per read of a file; the size of the one read buffer.
  static constexpr std::size_t ChunkSize = ReadChunkSize;

  TListRun(TMainWindowPort& port, const TDateSource& dates, TFileTree& tree, TRunHost& host);

  void SetReading(TRunReading reading) { FReading = reading; }
  TRunReading Reading() const { return FReading; }

  // Runs from the first node, or from where a Stop left the last run, with
  // `algorithm`, until the end or a Stop. `filesShown` is the Files read-out.
  void RunCalculation(bool resume, TDigestAlgo algorithm, std::int32_t filesShown);
  // The run's place and count go, with where it stood inside files, as when
  // the results are cleared.
  void Forget();

  // Where a run is, and where Run resumes after a Stop; nullptr when no run is pending.
  const TTreeNode* CurrentNode() const { return FCurrentNode; }
  std::int32_t DoneCount() const { return FDoneCount; }

 private:
  TReadOutcome* ReadNode(TTreeNode* node, TEntryLookup& lookup, TReadOutcome& outcome);
  TReadOutcome* AwaitOutcome(TTreeNode* node, TRunAhead& ahead);
  void ApplyOutcome(TTreeNode* node, TReadOutcome& outcome, std::int32_t total);
  void FinishFile(TTreeNode* node, TFileDigest digest);
  // Tells by its modification time how a bad file came to differ.
  void NoteBadChange(TTreeNode* node);
  void CountFile(TFileNode& record, std::int32_t total);
  void SaveRootAbove(const TTreeNode* node);
  void CompleteRun();
  // `file` is the node's file as its disk test opened it; `from`, where a
  // stopped run stood inside it.
  TFileDigest DigestNode(TTreeNode* node, TReadableFile file, const TPartialDigest* from);
  std::int32_t RunTotal(std::int32_t filesShown) const;
  std::string_view RunAlgorithmName() const;

  TMainWindowPort& FPort;
  const TDateSource& FDates;
  TFileTree& FTree;
  TRunHost& FHost;
  TRunReading FReading;
  TDigestAlgo FAlgorithm{};
  TTreeNode* FCurrentNode = nullptr;
  // Where a Stop left the files read part of the way; empty but after a Stop.
  TResumePoints FResumePoints;
  std::int32_t FDoneCount = 0;
  // Allocated once, never cleared: every read fills what it uses.
  TReadBuffer FReadBuffer;
};
