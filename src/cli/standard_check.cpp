/*
 * Loads a coreutils or BSD tag list for check. The list is read inside the callback passed to
 * LoadCheckListWith, which builds the tree and keeps the bag's other manifests. The callback
 * returns the list's algorithm, or laUnknown to refuse the list after an error has been printed.
 * Once loading ends, each line problem the reader recorded is printed and counted.
 */
#include "standard_check.h"

#include <ostream>

#include "app/main_window.h"
#include "app/main_window_port.h"
#include "hashlist/list_file.h"
#include "hashlist/list_signature.h"
#include "hashlist/standard_list.h"
#include "hashlist/standard_list_tree.h"
#include "printable_name.h"

std::optional<TStandardLineCounts> LoadStandardList(TMainWindow& window, const std::string& listPath, TListAlgo given,
                                                    TCliStreams& io) {
  std::string shownList = PrintableName(listPath);
  TStandardList list;
  // Read inside the loading, once the list's signature has been weighed, so that
  // only the text it vouches for is read.
  window.LoadCheckListWith(listPath, [&](TFileTree& tree, TMainWindowPort& port, TScanCounters&) {
    try {
      list = ReadStandardSignedList(listPath, window.SignedListText(), given);
    } catch (const TStandardListError& error) {
      io.Err << "veltrane-cli check: " << shownList << ": " << error.what() << "\n";
      return laUnknown;
    } catch (const TListFileError& error) {
      io.Err << "Error: " << PrintableName(error.what()) << "\n";
      return laUnknown;
    }
    BuildStandardListTree(tree, list, listPath, port, port);
    // Keep takes the other manifests by move, so the list's own copy is left unspecified after
    // this call.
    window.OtherManifests().Keep(list.Base, std::move(list.OtherManifests));
    return list.Algo;
  });
  // Told after the load, which finds the lines that name folders.
  TStandardLineCounts counts;
  for (const TStandardLineProblem& problem : list.Problems) {
    bool malformed = problem.Kind == TStandardLineProblem::Malformed;
    ++(problem.Line == 0 ? counts.BagFaults : malformed ? counts.Malformed : counts.Unchecked);
    std::string line = problem.Line == 0 ? "" : ":" + std::to_string(problem.Line);
    io.Err << "veltrane-cli check: " << shownList << line << ": " << PrintableName(problem.Text) << "\n";
  }
  // Problems are printed before this test, so they appear even when the list ends up refused.
  if (window.inKind() != vkCheck) return std::nullopt;
  return counts;
}
