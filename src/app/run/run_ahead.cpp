#include "app/run/run_ahead.h"

#include <sys/stat.h>

#include <algorithm>

#include "app/run/device_kind.h"
#include "app/run/resume_points.h"
#include "filelist/tree.h"

namespace {

// Enough nodes ahead to keep every reader busy across a folder of small files,
// few enough that the folders they hold open stay far below the descriptor limit.
std::size_t SlotsFor(int readers) { return std::clamp<std::size_t>(64 * static_cast<std::size_t>(readers), 64, 256); }

}  // namespace

TRunAhead::TRunAhead(const TFileTree& tree, const TTreeNode* start, TRunReading reading, TDigestAlgo algo,
                     std::size_t chunkSize, bool checkSizes, TResumePoints& points)
    : FTree(tree),
      FReading(reading),
      FCheckSizes(checkSizes),
      FPoints(points),
      FNextToQueue(start),
      FLookup(tree),
      FReaders(reading.Readers, algo, chunkSize, SlotsFor(reading.Readers)) {
  if (start && !FTree.IsRoot(start)) {
    const TTreeNode* root = start;
    while (!FTree.IsRoot(root)) root = root->Parent();
    FLane = LaneOf(root);
  }
  TopUp();
}

TRunAhead::~TRunAhead() {
  FReaders.Stop();
  FReaders.HandBack(FPoints);
}

void TRunAhead::Next() {
  FReaders.Pop();
  // In batches, so that sleeping readers are woken once per batch rather than per node.
  if (4 * FReaders.Room() >= FReaders.Capacity() || FReaders.Empty()) TopUp();
}

void TRunAhead::TopUp() {
  while (FNextToQueue && FReaders.Room() > FToPush.size()) {
    const TTreeNode* node = FNextToQueue;
    const TFileNode& record = node->Data;
    if (FTree.IsRoot(node)) FLane = LaneOf(node);
    TReadJob job{FLookup.PlaceToRead(node),
                 record.IsFile == 1,
                 FCheckSizes && record.IsFile == 1 && record.Layout == nlTree ? record.Size : -1,
                 record.Size,
                 FLane,
                 node,
                 record.IsFile == 1 ? FPoints.Take(node) : std::nullopt};
    FToPush.push_back(std::move(job));
    FNextToQueue = FTree.GetNext(node);
  }
  if (!FToPush.empty()) FReaders.Push(FToPush);
}

// A flat list makes every file a root, so the device is looked into once per
// device number rather than once per root.
int TRunAhead::LaneOf(const TTreeNode* root) {
  if (FReading.EveryDevice) return -1;
  struct stat attributes;
  if (::stat(root->Data.Name.c_str(), &attributes) != 0) return -1;
  auto [lane, added] = FLanes.try_emplace(attributes.st_dev, -1);
  if (added && ReadsOneAtATime(DeviceOf(root->Data.Name).Kind)) lane->second = FLaneCount++;
  return lane->second;
}
