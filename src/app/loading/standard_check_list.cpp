// Another tool's checksum list loaded for checking: its algorithm as the list
// tells it, or as the user says when it cannot; lines that cannot be used are
// told once, and every other line is checked.

#include "app/loading/list_loading.h"
#include "app/main_window_port.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_signature.h"
#include "hashlist/standard_list.h"
#include "hashlist/standard_list_tree.h"

namespace {

std::string LeftOutText(const std::string& listName, const TStandardList& list) {
  const std::vector<TStandardLineProblem>& problems = list.Problems;
  const TStandardLineProblem& first = problems.front();
  // Only a bag's own files give problems of no line.
  if (first.Line == 0) {
    std::string more = problems.size() == 1 ? "" : " (and " + std::to_string(problems.size() - 1) + " more)";
    return "The bag '" + std::string(LastPathName(list.Base)) + "' is not valid: " + first.Text + more;
  }
  std::string count = problems.size() == 1 ? "1 line" : std::to_string(problems.size()) + " lines";
  return count + " of '" + listName + "' will not be checked; line " + std::to_string(first.Line) + ": " + first.Text;
}

}  // namespace

TListAlgo TListLoading::LoadStandardCheckList(const std::string& path) {
  std::string listName(LastPathName(path));
  TStandardList list;
  try {
    try {
      list = ReadStandardSignedList(path, FSignedListText, laUnknown);
    } catch (const TStandardAlgoUnknown& unknown) {
      std::vector<TAlgorithm> choices;
      for (TListAlgo code : unknown.Candidates) {
        if (TAlgChoice button = AlgorithmOfListAlgo(code)) choices.push_back(*button);
      }
      TAlgChoice chosen = FPort.AskListAlgorithm(
          "'" + listName + "' does not tell which algorithm made its digests. Which one was it?", choices);
      if (!chosen) return laUnknown;
      list = ReadStandardSignedList(path, FSignedListText, ListAlgoOf(*chosen));
    }
  } catch (const std::runtime_error& error) {  // TStandardListError or TListFileError
    FPort.ShowMessageBox("'" + path + "' can't be checked: " + error.what(), "Information", InformationOk);
    return laUnknown;
  }
  BuildStandardListTree(FTree, list, path, FPort, FPort);
  FOtherManifests.Keep(list.Base, std::move(list.OtherManifests));
  if (!list.Problems.empty()) FPort.ShowMessageBox(LeftOutText(listName, list), "Information", InformationOk);
  return list.Algo;
}
