// The calculation and verification run: one walk over the whole list in tree
// order, testing every node on disk and digesting every file, resumable from
// the node where a Stop left it, and inside a file from the chunk where the
// Stop left it. With several readers, reader threads test and
// digest the nodes ahead and the walk takes their outcomes in the same order,
// so the marks, the read-outs and the lists come out as from one reader.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <exception>
#include <optional>

#include "app/main_window_port.h"
#include "app/run/file_digest.h"
#include "app/run/list_run.h"
#include "app/run/run_ahead.h"
#include "digest/digest_stream.h"
#include "filelist/assertion.h"
#include "filelist/disk_test.h"
#include "filelist/entry_lookup.h"
#include "filelist/readable_file.h"
#include "hashlist/hash_list_writer.h"

namespace {

// Whether every node can be seen: none hidden, no folder closed.
bool AllNodesShown(const TFileTree& tree) {
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (!node->IsVisible() || (node->ChildCount() > 0 && !node->IsExpanded())) return false;
  }
  return true;
}

// Digest texts are hexadecimal, so folding ASCII letters is all the case rules there are.
bool SameDigestText(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::toupper(x) == std::toupper(y); });
}

// How long the run sleeps on a reader before it lets events through again: a
// Stop, a repaint and the progress of the file it waits for come at this pace.
constexpr std::chrono::milliseconds PumpPause{20};

}  // namespace

TListRun::TListRun(TMainWindowPort& port, const TDateSource& dates, TFileTree& tree, TRunHost& host)
    : FPort(port), FDates(dates), FTree(tree), FHost(host), FReadBuffer(ChunkSize) {}

void TListRun::RunCalculation(bool resume, TDigestAlgo algorithm, std::int32_t filesShown) {
  FAlgorithm = algorithm;
  if (!AllNodesShown(FTree)) FTree.FullExpand();
  std::int32_t total = RunTotal(filesShown);
  TTreeNode* node;
  if (resume) {
    Require(FCurrentNode != nullptr, "Unit1", 1750);
    node = FCurrentNode;
  } else {
    Require(FCurrentNode == nullptr, "Unit1", 1756);
    Require(FDoneCount == 0, "Unit1", 1757);
    node = FTree.GetFirst();
    FHost.ShowRunPercent(total, FDoneCount);
  }
  TTreeNode* previous = nullptr;
  // Holds folders open only while the run goes on; a resume opens them afresh.
  TEntryLookup lookup(FTree);
  // With one reader the run's own thread fills this in for each node in turn.
  TReadOutcome ownOutcome;
  std::optional<TRunAhead> ahead;
  if (FReading.Readers > 1) {
    ahead.emplace(FTree, node, FReading, FAlgorithm, ChunkSize, FHost.Kind() == vkCheck, FResumePoints);
    if (int started = ahead->ReadersStarted(); started < FReading.Readers) {
      FPort.ReadersNotStarted(started, FReading.Readers, ahead->WhyReadersNotStarted());
      if (started == 0) ahead.reset();  // the run's own thread reads, as with one reader
    }
  }
  while (node) {
    FCurrentNode = node;
    if (previous) FPort.RepaintNode(previous);
    FTree.ScrollIntoView(node, false);
    FPort.RepaintNode(node);
    // The one place where the run ends early; every other check of a Stop comes back here.
    if (FHost.Status() == vsStop) break;
    TReadOutcome* outcome = ahead ? AwaitOutcome(node, *ahead) : ReadNode(node, lookup, ownOutcome);
    if (!outcome) continue;
    ApplyOutcome(node, *outcome, total);
    if (ahead) ahead->Next();
    previous = node;
    node = FTree.GetNext(node);
    // Each root of a calculation list is saved right after its last node.
    if (FHost.Kind() == vkCalc && (!node || FTree.IsRoot(node))) SaveRootAbove(previous);
  }
  if (!node) CompleteRun();
  if (previous) FPort.RepaintNode(previous);
}

// With one reader: the node tested and its file digested on the run's own
// thread, between events, into `outcome`. nullptr when a Stop came before the
// node was done; the node is then left as it was before the run reached it,
// apart from its test on disk.
TReadOutcome* TListRun::ReadNode(TTreeNode* node, TEntryLookup& lookup, TReadOutcome& outcome) {
  outcome = {};
  outcome.Node = node;
  TFileNode& record = node->Data;
  if (record.IsFile != 1) {
    if (FHost.Status() == vsStop) return nullptr;
    outcome.Test = lookup.Check(FPort, node, -1);
    return &outcome;
  }
  // A listed file of another size is bad without being read.
  std::int64_t expectedSize = FHost.Kind() == vkCheck && record.Layout == nlTree ? record.Size : -1;
  // The test's open is the digest's: the file is read as it was when tested, and
  // a Stop in between closes it, since a resume tests the file again. A file
  // opened on its folder's listing that is no longer what the listing said is
  // tested and read again, the full way.
  std::optional<TPartialDigest> from = FResumePoints.Take(node);
  for (bool onListing = true;; onListing = false) {
    TReadableFile file;
    outcome.Test = lookup.CheckKeepingOpen(FPort, node, expectedSize, file, onListing);
    if (outcome.Test.Code != ncNone) break;
    // The row shows the wait mark while its file is read.
    FTree.MarkResult(node, {ncWait});
    outcome.Digest = DigestNode(node, std::move(file), from ? &*from : nullptr);
    if (outcome.Digest.End == reLookStale) continue;
    if (FHost.Status() == vsStop) {
      // A resume reads the file on from here, if it is still the same file.
      if (outcome.Digest.Partial) FResumePoints.Keep(node, std::move(*outcome.Digest.Partial));
      return nullptr;
    }
    break;
  }
  // A Stop that came in during the disk test of a file that needed no digest
  // still lets the file be counted, so the read-out goes on as for a run.
  return &outcome;
}

// What was found for the node, marked on it, however many readers found it: the
// test, then for a file that passed it the digest, then the count.
void TListRun::ApplyOutcome(TTreeNode* node, TReadOutcome& outcome, std::int32_t total) {
  // The readers hand outcomes back in the order the run walks the tree, so
  // another node's outcome here is a broken ring, never a result to show.
  Require(outcome.Node == node, "Unit1", 1800);
  // What went wrong on a reader goes wrong here, as if this thread had read the file.
  if (outcome.Failure) std::rethrow_exception(outcome.Failure);
  TFileNode& record = node->Data;
  if (record.IsFile != 1) {
    FTree.MarkResult(node, std::move(outcome.Test));
    return;  // folders count neither as done nor as results
  }
  if (outcome.Test.Code == ncNone) outcome.Test.Code = ncWait;
  FTree.MarkResult(node, std::move(outcome.Test));
  if (record.CheckCode == ncWait) FinishFile(node, std::move(outcome.Digest));
  if (record.CheckCode == ncBad) NoteBadChange(node);
  CountFile(record, total);
}

// Lets events through once per node, which the window does by time, and then
// every PumpPause while the node's reader is at work, showing how far it has
// read the node's file; nullptr when a Stop came meanwhile.
TReadOutcome* TListRun::AwaitOutcome(TTreeNode* node, TRunAhead& ahead) {
  FPort.PumpEvents();
  if (FHost.Status() == vsStop) return nullptr;
  TFileNode& record = node->Data;
  TReadOutcome* outcome = ahead.Outcome(std::chrono::milliseconds::zero());
  while (!outcome) {
    outcome = ahead.Outcome(PumpPause);
    if (std::int64_t progress = ahead.Progress(); record.IsFile == 1 && progress != FTree.ProgressOf(node)) {
      FTree.SetProgress(node, progress);
      FPort.RepaintNode(node);
    }
    if (outcome) break;
    FPort.PumpEvents();
    if (FHost.Status() == vsStop) break;
  }
  FTree.SetProgress(node, -1);
  return outcome;
}

// Where the run decides a file's result, the result keeps what it rests on.
void TListRun::FinishFile(TTreeNode* node, TFileDigest digest) {
  TFileNode& record = node->Data;
  if (digest.End == reChanged) {
    FPort.FileChangedWhileRead(node);
    FTree.MarkResult(node, {ncUnreadable, rrChanged});
  } else if (digest.End == reWrongSize) {
    FPort.FileSizeNotItsLength(node);
    FTree.MarkResult(node, {ncUnreadable, rrWrongLength});
  } else if (digest.End != reDigested) {
    // A file that was never open has no read that failed.
    FTree.MarkResult(node, {ncUnreadable, digest.Error != 0 ? rrReadFailed : rrCannotOpen, {.Error = digest.Error}});
  } else if (FHost.Kind() == vkCalc) {
    Require(record.Digest.empty(), "Unit1", 1799);
    record.Digest = std::move(digest.Text);
    // The size the digest was read with, which the list keeps beside it.
    record.Size = digest.Size;
    FTree.MarkResult(node, {ncHashed});
  } else if (!HoldsUsableDigest(record.Digest)) {
    record.Digest = std::move(digest.Text);
    FTree.MarkResult(node, {ncHashed});
  } else if (record.Digest == digest.Text || SameDigestText(record.Digest.Text(), digest.Text)) {
    FTree.MarkResult(node, {ncGood});
  } else {
    FTree.MarkResult(node, {ncBad, rrDigestDiffers, {.Computed = std::move(digest.Text)}});
  }
}

void TListRun::CountFile(TFileNode& record, std::int32_t total) {
  if (record.CheckCode == ncUnreadable && FHost.Kind() == vkCalc) {
    record.Digest = UnreadablePlaceholder(ListAlgoOfName(RunAlgorithmName()));
  }
  ++FDoneCount;
  FHost.FileCounted(record.CheckCode, total, FDoneCount);
}

void TListRun::SaveRootAbove(const TTreeNode* node) {
  while (!FTree.IsRoot(node)) node = node->Parent();
  if (std::optional<std::string> listPath =
          SaveHashList(FTree, node, RunAlgorithmName(), node->Data.Name, FPort, FDates)) {
    FPort.HashListWritten(*listPath);
  }
}

void TListRun::CompleteRun() {
  Forget();
  FHost.RunCompleted();
}

void TListRun::Forget() {
  FCurrentNode = nullptr;
  FResumePoints.Clear();
  FDoneCount = 0;
}

// The Files read-out, or the files the list really holds when a list's header
// states fewer, so that the read-out never counts past its total.
std::int32_t TListRun::RunTotal(std::int32_t filesShown) const {
  std::int32_t files = 0;
  for (const TTreeNode* node = FTree.GetFirst(); node; node = FTree.GetNext(node)) files += node->Data.IsFile == 1;
  return std::max(filesShown, files);
}

// As hash lists name it.
std::string_view TListRun::RunAlgorithmName() const { return TDigestStream(FAlgorithm).ListName(); }
