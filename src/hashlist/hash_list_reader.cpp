#include "hashlist/hash_list_reader.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>

#include "filelist/assertion.h"
#include "filelist/disk_test.h"
#include "filelist/entry_lookup.h"
#include "filelist/folder_scan.h"
#include "filelist/node_path.h"
#include "filelist/precheck_view.h"
#include "filelist/tree.h"
#include "hashlist/foh_body.h"
#include "hashlist/foh_format.h"
#include "hashlist/hsh_body.h"
#include "hashlist/joined_digest.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"
#include "hashlist/list_window.h"

namespace {

constexpr auto RepaintInterval = std::chrono::milliseconds(500);
constexpr int TreeIndent = 18;
constexpr unsigned WarningOk = 0x30;
constexpr unsigned InformationOk = 0x40;

// Where the two formats keep what the reader needs (1-based lines, 0-based columns).
struct THeaderLayout {
  std::size_t AlgorithmFrom;
  std::size_t CountsFrom;
  std::size_t DigestLine;
  std::size_t DigestFrom;
  std::size_t LineCount;
};
constexpr THeaderLayout FohHeader{FohAlgorithmPrefix.size(), FohFoldsPrefix.size(), 7, FohSelfDigestPrefix.size(),
                                  FohHeaderLineCount};
constexpr THeaderLayout HshHeader{10, 10, 8, 21, 14};
constexpr std::size_t LongestHeader = 14;

std::string_view AbandonedName(TListAlgo code) {
  switch (code) {
    case laTiger:
      return "Tiger";
    case laHaval:
      return "Haval";
    case laSHA384:
      return "SHA-384";
    default:
      return {};
  }
}

// What an entry gets when the disk is not asked: files wait for the run, folders show nothing.
NodeCheck Unchecked(std::uint8_t isFile) { return isFile ? ncWait : ncNone; }

// The counters hold the header's counts only while the list loads.
class TCountersInUse final {
 public:
  explicit TCountersInUse(TScanCounters& counters) : FCounters(counters) {}
  ~TCountersInUse() { FCounters = {}; }
  TCountersInUse(const TCountersInUse&) = delete;
  TCountersInUse& operator=(const TCountersInUse&) = delete;

 private:
  TScanCounters& FCounters;
};

class TListReader final {
 public:
  TListReader(TFileTree& tree, const std::string& path, TPrecheckView& precheck, TListWindow& window,
              TScanCounters& counters, TEntryTests tests, TNow now)
      : FTree(tree), FPath(path), FPrecheck(precheck), FWindow(window), FCounters(counters), FTests(tests), FNow(now) {}

  TListAlgo Load();

 private:
  TListAlgo Refuse(const std::string& text, const char* caption, unsigned flags);
  void CutHeader();
  std::string_view HeaderLine(std::size_t number) const;
  std::int32_t HeaderCount(std::size_t number) const;
  std::size_t ExpectedLines() const;
  template <class TBody>
  TListAlgo LoadBody(TListAlgo algo, std::string_view storedDigest, TBody body);

  void Build(const TFohBody& body);
  void Build(const THshBody& body);
  TTreeNode* PlaceFohNode(TTreeNode* previous, std::uint8_t depth);
  void FillFohNode(TTreeNode* node, const TFohEntry& entry, std::string name);
  // Once the user has aborted the precheck, entries are made without looking at the disk.
  bool Checking() const { return !FPrecheck.Aborted(); }
  // A legacy list's entry, looked up from the list's folder.
  NodeCheck CheckOnDisk(const TTreeNode* node);
  void EndLine(TPaceClock::time_point start);

  TFileTree& FTree;
  const std::string& FPath;
  TPrecheckView& FPrecheck;
  TListWindow& FWindow;
  TScanCounters& FCounters;
  const TEntryTests FTests;
  const TNow FNow;
  // Entries are tested from their folders, reached one name at a time.
  TEntryLookup FLookup{FTree};

  TListText FText;
  std::array<std::string_view, LongestHeader> FHeader{};
  std::array<std::string_view, LongestHeader> FRestAfter{};  // the text after each header line
  std::size_t FHeaderFound = 0;
  const THeaderLayout* FLayout = nullptr;
  std::string_view FBody;
  int FDigestLength = 0;
  std::string FBase;

  int FProgress = 0;
  int FProgressMaximum = 0;
  TPaceClock::duration FWorked{};
};

TListAlgo TListReader::Load() {
  TCountersInUse countersInUse(FCounters);
  FPrecheck.SetProgress(0, FProgressMaximum);
  FPrecheck.PumpEvents();
  FText = ReadListFile(FPath);
  CutHeader();

  std::string_view version = HeaderLine(2);
  bool legacy = version.find("v1.0.7.3") != std::string_view::npos;
  if (!legacy && version.find("version 2.0") == std::string_view::npos) throw TAssertionFailure("Unit2", 688);
  FLayout = legacy ? &HshHeader : &FohHeader;

  TListAlgo algo = ListAlgoOfName(TextFrom(HeaderLine(4), FLayout->AlgorithmFrom));
  if (!AbandonedName(algo).empty()) {
    return Refuse("The algorithm, '" + std::string(AbandonedName(algo)) + "', is abandoned. Can't load this hash file.",
                  "Information", InformationOk);
  }
  if (!IsLoadableAlgo(algo))
    return Refuse("The algorithm is unknow. Can't load this hash file.", "Information", InformationOk);
  FDigestLength = DigestTextLength(algo);

  FCounters.ScanFolds = HeaderCount(5);
  FCounters.ScanFiles = HeaderCount(6);
  std::string_view storedDigest = TextFrom(HeaderLine(FLayout->DigestLine), FLayout->DigestFrom);
  HeaderLine(FLayout->LineCount);  // the header must be whole before the body can start
  FBody = FRestAfter[FLayout->LineCount - 1];
  // A legacy list's bar counts files only, though every line steps it; the bar stops at its end.
  std::int64_t entries =
      legacy ? std::int64_t{FCounters.ScanFiles} : std::int64_t{FCounters.ScanFolds} + FCounters.ScanFiles;
  FProgressMaximum = static_cast<int>(std::clamp<std::int64_t>(entries - 1, 0, INT_MAX));
  FPrecheck.SetProgress(0, FProgressMaximum);

  FWindow.BringToFront();
  FPrecheck.PumpEvents();
  if (FBody.empty()) return Refuse("Hash file's content is null? Loading Abort.", "Warning", WarningOk);

  if (legacy) return LoadBody(algo, storedDigest, THshBody(FDigestLength, ExpectedLines()));
  return LoadBody(algo, storedDigest, TFohBody(FDigestLength));
}

TListAlgo TListReader::Refuse(const std::string& text, const char* caption, unsigned flags) {
  FPrecheck.ShowMessageBox(text, caption, flags);
  return laUnknown;
}

void TListReader::CutHeader() {
  TLineCursor lines(FText.View());
  TListLine line;
  while (FHeaderFound < LongestHeader && lines.Next(line)) {
    FHeader[FHeaderFound] = line.Text;
    FRestAfter[FHeaderFound] = lines.Rest();
    ++FHeaderFound;
  }
}

std::string_view TListReader::HeaderLine(std::size_t number) const {
  if (number > FHeaderFound) throw TListFileError("Hash file \"" + FPath + "\" ends inside its header.");
  return FHeader[number - 1];
}

std::int32_t TListReader::HeaderCount(std::size_t number) const {
  std::string_view text = TextFrom(HeaderLine(number), FLayout->CountsFrom);
  auto count = ParseDecimal(text);
  if (!count) throw TListFileError("'" + std::string(text) + "' is not a valid integer value in \"" + FPath + "\"");
  return *count;
}

// The header's counts are not covered by the self digest, so they size a legacy
// list's entry table only as far as the body could fill it: a file line takes at least 32
// bytes, and shorter lines merely grow the table.
std::size_t TListReader::ExpectedLines() const {
  constexpr std::size_t ShortFileLine = 32;
  std::int64_t counted = std::int64_t{FCounters.ScanFolds} + FCounters.ScanFiles + 1;
  return std::min(static_cast<std::size_t>(std::max<std::int64_t>(counted, 0)), FBody.size() / ShortFileLine + 1);
}

// One pass over the body computes its self digest and checks its rules, so the
// body is known to be sound before the first node is made.
template <class TBody>
TListAlgo TListReader::LoadBody(TListAlgo algo, std::string_view storedDigest, TBody body) {
  TJoinedDigest digest;
  TLineCursor lines(FBody);
  TListLine line;
  while (lines.Next(line)) {
    digest.Add(line);
    body.Add(line.Text);
  }
  TBodyFault fault = body.Fault();
  if (!SameTextIgnoringCase(digest.Finish(), storedDigest) || fault.Kind == TBodyFault::bfCorrupted) {
    return Refuse("Hash file is corrupted, can't load in.", "Warning", WarningOk);
  }
  if (fault) throw TAssertionFailure("Unit2", fault.AssertionLine);

  FBase = ListFolderOf(FPath);
  Require(FTree.IsEmpty(), "Unit2", 777);
  TPaintingPause frozen(FTree);
  Build(body);
  return algo;
}

// The body has read every line once already and found it sound; each is read
// again here, and the text behind it given back as the tree grows.
void TListReader::Build(const TFohBody& body) {
  FWindow.SetTreeLook(true, TreeIndent);
  TLineCursor lines(FBody);
  TListLine line;
  if (body.IsSingleFile()) {
    lines.Next(line);
    TFohEntry entry = *ParseFohLine(line.Text, FDigestLength);
    TTreeNode* root = FTree.InsertNode(FTree.RootNode(), amAddChildFirst);
    FillFohNode(root, entry, JoinPath(FBase, entry.Name));
    FTree.SetCounts(root, {.FoldCount = 0, .FileCount = 1});
    return;
  }
  TTreeNode* previous = nullptr;
  while (lines.Next(line)) {
    TPaceClock::time_point start = FNow();
    TFohEntry entry = *ParseFohLine(line.Text, FDigestLength);
    TTreeNode* node = PlaceFohNode(previous, entry.Depth);
    if (previous) {
      FillFohNode(node, entry, std::string(entry.Name));
    } else {
      FillFohNode(node, entry, FBase);
      FTree.SetCounts(node, {.FoldCount = FCounters.ScanFolds, .FileCount = FCounters.ScanFiles});
    }
    previous = node;
    FText.ReleaseBefore(line.Text.data());
    EndLine(start);
  }
}

// The body has made sure that the root comes first and that each later
// depth lies between 1 and one more than the previous.
TTreeNode* TListReader::PlaceFohNode(TTreeNode* previous, std::uint8_t depth) {
  if (!previous) return FTree.InsertNode(FTree.RootNode(), amAddChildLast);
  std::uint8_t previousDepth = previous->Data.Depth;
  if (depth == previousDepth) return FTree.InsertNode(previous, amInsertAfter);
  if (depth == previousDepth + 1) return FTree.InsertNode(previous, amAddChildLast);
  TTreeNode* parent = previous;
  for (int up = previousDepth - depth + 1; up > 0; --up) parent = parent->Parent();
  return FTree.InsertNode(parent, amAddChildLast);
}

void TListReader::FillFohNode(TTreeNode* node, const TFohEntry& entry, std::string name) {
  TFileNode& record = node->Data;
  record.Layout = nlTree;
  record.IsFile = entry.IsFile;
  record.Depth = entry.Depth;
  record.Name = std::move(name);
  record.Digest.assign(entry.Digest);
  record.Size = entry.Size;
  if (!Checking()) {
    record.CheckCode = Unchecked(entry.IsFile);
    return;
  }
  TEntryResult result = FTests != etWhileLoading ? TEntryResult{} : FLookup.Check(FPrecheck, node, entry.Size);
  if (entry.IsFile && result.Code == ncNone) result.Code = ncWait;
  FTree.MarkResult(node, std::move(result));
}

void TListReader::Build(const THshBody& body) {
  FWindow.SetTreeLook(false, 0);
  std::string folder;
  bool first = true;
  for (const THshEntry& entry : body.Entries()) {
    TTreeNode* node = FTree.InsertNode(FTree.RootNode(), amAddChildLast);
    TPaceClock::time_point start = FNow();
    TFileNode& record = node->Data;
    record.Layout = nlFlat;
    record.Depth = 0;
    if (entry.IsFolder) {
      folder = first ? FBase : NormalisePath(FBase + *HshFolderTail(entry.Text));
      if (first) {
        FTree.SetCounts(node, {.FoldCount = FCounters.ScanFolds, .FileCount = FCounters.ScanFiles});
      }
      record.IsFile = 0;
      record.Name = folder;
      record.Size = -1;
      record.CheckCode = Checking() ? CheckOnDisk(node) : Unchecked(0);
    } else {
      record.IsFile = 1;
      record.Name = entry.Text;
      record.Digest = entry.Digest;
      record.CheckCode = Checking() ? CheckOnDisk(node) : Unchecked(1);
      record.Size = record.CheckCode == ncWait && FTests != etNever ? FileSizeOf(JoinPath(folder, entry.Text)) : -1;
    }
    first = false;
    // The entries before this one are nodes now; their text is not read again.
    FText.ReleaseBefore(entry.Text.data());
    EndLine(start);
  }
}

NodeCheck TListReader::CheckOnDisk(const TTreeNode* node) {
  if (FTests == etNever) return node->Data.IsFile ? ncWait : ncNone;
  NodeCheck code = FLookup.Check(FPrecheck, node, -1).Code;
  return node->Data.IsFile && code == ncNone ? ncWait : code;
}

// Steps the bar, and lets the tree paint once per half second of loading work;
// the pump that follows is not counted as work.
void TListReader::EndLine(TPaceClock::time_point start) {
  FProgress = std::min(FProgress + 1, FProgressMaximum);
  FPrecheck.SetProgress(FProgress, FProgressMaximum);
  FWorked += FNow() - start;
  if (FWorked > RepaintInterval) {
    FTree.ResumePainting();
    FTree.Repaint();
    FTree.SuspendPainting();
    FWorked = {};
  }
  FPrecheck.PumpEvents();
}

}  // namespace

TListAlgo LoadHashList(TFileTree& tree, const std::string& path, TPrecheckView* precheck, TListWindow& window,
                       TScanCounters& counters, TEntryTests tests, TNow now) {
  Require(precheck != nullptr, "Unit2", 664);
  return TListReader(tree, path, *precheck, window, counters, tests, now).Load();
}
