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
      return Good + Bad + Missing + Unreadable + Unchecked + New;
    default:
      return 0;
  }
}

TResultCounts CountResults(const TFileTree& tree) {
  TResultCounts counts;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    bool isFile = node->Data.IsFile == 1;
    switch (node->Data.CheckCode) {
      case ncGood:
        ++counts.Good;
        break;
      case ncBad:
        ++counts.Bad;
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

std::string ResultCountsText(const TResultCounts& counts, TCountsNamed named) {
  const std::pair<int, const char*> results[] = {{counts.Good, "good"},
                                                 {counts.Bad, "bad"},
                                                 {counts.Missing, "missing"},
                                                 {counts.Unreadable, "unreadable"},
                                                 {counts.Unchecked, "unchecked"}};
  std::string text;
  auto name = [&text](int count, const char* word) {
    if (!text.empty()) text += ", ";
    text += std::to_string(count) + " " + word;
  };
  for (const auto& [count, word] : results) {
    if (named != cnNotZero || count != 0) name(count, word);
  }
  if (named == cnResultsAndNew || (named == cnNotZero && counts.New != 0)) name(counts.New, "new");
  return text;
}
