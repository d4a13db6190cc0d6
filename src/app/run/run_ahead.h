#pragma once
// The run's look-ahead: walks the tree in order from where the run stands,
// hands every node to the reader threads as a copy, and gives the outcomes
// back in the same order. It lives on the thread that owns the tree, for one
// run or up to a Stop: whatever is ahead is dropped then, but for where the
// readers stood inside the files they had read part of the way, and a resume
// starts again from the run's current node.

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <vector>

#include "app/run/run_readers.h"
#include "app/run/run_reading.h"
#include "filelist/entry_lookup.h"

class TFileTree;
class TResumePoints;
class TTreeNode;

class TRunAhead final {
 public:
  // `checkSizes`: files of a tree-shaped check list are compared with their
  // listed size. A file queued to be read takes its state out of `points`, and
  // whatever is still ahead when the look-ahead goes hands its state back.
  TRunAhead(const TFileTree& tree, const TTreeNode* start, TRunReading reading, TDigestAlgo algo, std::size_t chunkSize,
            bool checkSizes, TResumePoints& points);
  ~TRunAhead();
  TRunAhead(const TRunAhead&) = delete;
  TRunAhead& operator=(const TRunAhead&) = delete;

  // The outcome of the oldest node not yet taken, which is the run's current
  // node, once its reader is done, waiting up to `wait`; nullptr while it is not.
  TReadOutcome* Outcome(std::chrono::milliseconds wait) { return FReaders.Front(wait); }
  // The bytes of its file fed so far; -1 before the first chunk.
  std::int64_t Progress() const { return FReaders.FrontProgress(); }
  // Done with the oldest node; reads further ahead.
  void Next();
  // The readers that could be started, and why the others could not.
  int ReadersStarted() const { return FReaders.Started(); }
  const std::string& WhyReadersNotStarted() const { return FReaders.StartFailure(); }

 private:
  void TopUp();
  int LaneOf(const TTreeNode* root);

  const TFileTree& FTree;
  const TRunReading FReading;
  const bool FCheckSizes;
  TResumePoints& FPoints;
  const TTreeNode* FNextToQueue;
  TEntryLookup FLookup;
  int FLane = -1;               // of the root being queued
  std::map<dev_t, int> FLanes;  // by device number: its lane, -1 for none
  int FLaneCount = 0;
  std::vector<TReadJob> FToPush;  // the jobs of one top-up, queued at once
  TRunReaders FReaders;  // last: gone first, before the folders it reads from
};
