/*
 * Tallies every node of the tree by its check code, and turns a tally into a summary. CountResults
 * walks every node once. Of reads back one count, or the sum behind the all-results filter.
 * ResultCountsText names the counts in a fixed order and adds the kinds of bad files when any kind
 * is known.
 */
#include "app/result_counts.h"

#include "filelist/result_filter.h"
#include "filelist/tree.h"

int TResultCounts::Of(NodeCheck code) const {
  switch (code) {
    case ncGood:
      return Good;
    case ncBad:
      return Bad;
    case ncMiss:
      return Missing;
    case ncUnreadable:
      return Unreadable;
    case ncNew:
      return New;
    case AllResults:
      // The sum has six terms. Modified and TimeKept stay out of it, since they only split Bad.
      return Good + Bad + Missing + Unreadable + Unchecked + New;
    default:
      return 0;
  }
}

TResultCounts CountResults(const TFileTree& tree) {
  TResultCounts counts;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    // Good, bad, missing, unreadable and new are counted for any node; only the unchecked case
    // looks at whether the node is a file.
    bool isFile = node->Data.IsFile == 1;
    switch (node->Data.CheckCode) {
      case ncGood:
        ++counts.Good;
        break;
      case ncBad:
        ++counts.Bad;
        if (const TResultDetails* details = tree.ResultDetailsOf(node)) {
          // Each comparison adds 0 or 1. A bad node with no details, or of another change kind,
          // counts in Bad and in neither kind.
          counts.Modified += details->Change == ckModified;
          counts.TimeKept += details->Change == ckTimeKept;
        }
        break;
      case ncMiss:
        ++counts.Missing;
        break;
      case ncUnreadable:
        ++counts.Unreadable;
        break;
      case ncNew:
        ++counts.New;
        break;
      default:
        if (isFile) ++counts.Unchecked;
        break;
    }
  }
  return counts;
}

namespace {

// " (1 modified, 1 possibly corrupted)" after the bad count, when any kind is known.
std::string BadKindsText(const TResultCounts& counts, TCountsNamed named) {
  // With no kind known there are no parentheses at all, whichever counts are named.
  if (counts.Modified + counts.TimeKept == 0) return {};
  std::string kinds;
  for (const auto& [count, words] : {std::pair{counts.Modified, "modified"}, {counts.TimeKept, "possibly corrupted"}}) {
    // With cnNotZero, Modified 1 and TimeKept 0 give " (1 modified)"; the other modes give " (1
    // modified, 0 possibly corrupted)".
    if (named == cnNotZero && count == 0) continue;
    kinds += (kinds.empty() ? " (" : ", ") + std::to_string(count) + " " + words;
  }
  return kinds + ")";
}

}  // namespace

std::string ResultCountsText(const TResultCounts& counts, TCountsNamed named) {
  const struct {
    int Count;
    const char* Word;
    std::string After;
  } results[] = {{counts.Good, "good", ""},
                 {counts.Bad, "bad", BadKindsText(counts, named)},
                 {counts.Missing, "missing", ""},
                 {counts.Unreadable, "unreadable", ""},
                 {counts.Unchecked, "unchecked", ""}};
  std::string text;
  auto name = [&text](int count, const char* word) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + word;
  };
  for (const auto& result : results) {
    // The kinds text follows its bad count, so it is dropped along with a bad count of zero.
    if (named == cnNotZero && result.Count == 0) continue;
    name(result.Count, result.Word);
    text += result.After;
  }
  // New is always named for cnResultsAndNew and never for cnResults. An all-zero tally with
  // cnNotZero gives an empty string.
  if (named == cnResultsAndNew || (named == cnNotZero && counts.New != 0)) name(counts.New, "new");
  return text;
}
