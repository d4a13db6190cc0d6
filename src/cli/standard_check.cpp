#include "standard_check.h"

#include <ostream>

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "hashlist/list_file.h"
#include "hashlist/standard_list.h"
#include "hashlist/standard_list_tree.h"
#include "printable_name.h"

std::optional<TStandardLineCounts> LoadStandardList(TMainWindow& window, const std::string& listPath, TListAlgo given,
                                                    TCliStreams& io) {
  std::string shownList = PrintableName(listPath);
  TStandardList list;
  try {
    list = ReadStandardList(listPath, given);
  } catch (const TStandardListError& error) {
    io.Err << "veltrane-cli check: " << shownList << ": " << error.what() << "\n";
    return std::nullopt;
  } catch (const TListFileError& error) {
    io.Err << "Error: " << error.what() << "\n";
    return std::nullopt;
  }
  TStandardLineCounts counts;
  for (const TStandardLineProblem& problem : list.Problems) {
    bool malformed = problem.Kind == TStandardLineProblem::Malformed;
    ++(malformed ? counts.Malformed : counts.Unchecked);
    io.Err << "veltrane-cli check: " << shownList << ":" << problem.Line << ": " << problem.Text << "\n";
  }
  window.LoadCheckListWith(listPath, [&](TFileTree& tree, TMainWindowPort& port, TScanCounters&) {
    BuildStandardListTree(tree, list, listPath, port, port);
    return list.Algo;
  });
  if (window.inKind() != vkCheck) return std::nullopt;
  return counts;
}
