/*
 * Runs veltrane-cli compare. Run checks the arguments, that both lists can be read and that any
 * report can be placed, then hands a TCompareRequest to Compare inside a fresh console main
 * window. Compare loads the first list as the list to check and compares it with the second
 * through the window. It then prints one marked line per entry they disagree on and a summary, and
 * writes the report last. Before loading and before comparing, Compare sets the port's doing text,
 * so memory running out is told as that step with ExitUsage.
 */
#include "compare_command.h"

#include <ostream>
#include <stdexcept>

#include "app/entry_path.h"
#include "app/list_upkeep/check_report.h"
#include "app/list_upkeep/list_compare.h"
#include "app/main_window.h"
#include "app/result_counts.h"
#include "command_args.h"
#include "command_help.h"
#include "console_port.h"
#include "digest/digest_stream.h"
#include "filelist/node_path.h"
#include "hash_list_load.h"
#include "hashlist/list_paths.h"
#include "printable_name.h"
#include "report_choice.h"

namespace {

// What Run gathers from the arguments for Compare: the two list paths, the list algorithm when -a
// named one, and the report's path and format.
struct TCompareRequest {
  std::string First;
  std::string Second;
  TListAlgo Algorithm = laUnknown;  // laUnknown lets the first list decide
  std::string Report;               // empty for none
  TReportFormat ReportFormat = rfCsv;
};

// The word ReportEntries prints for an entry; nullptr for every other check code, which
// ReportEntries skips.
const char* MarkOf(const TFileNode& record) {
  switch (record.CheckCode) {
    case ncBad:
      return "BAD";
    case ncMiss:
      return "MISSING";
    case ncNew:
      return "NEW";
    case ncHashed:
      return "UNCHECKED";  // one of the lists holds no digest of it
    default:
      return nullptr;
  }
}

// One line per entry the two lists do not agree on, by its path in the lists'
// folders; a folder's path ends in "/".
void ReportEntries(const TFileTree& tree, const std::string& listPath, std::ostream& out) {
  // The folder of `listPath`, normalised; each entry's path is printed as seen from it.
  std::string folder = NormalisePath(ListFolderOf(listPath));
  TEntryPaths paths(tree);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    const char* mark = MarkOf(node->Data);
    if (!mark) continue;
    out << mark << " " << PrintableName(PathInListFolder(paths.Of(node), folder)) << (node->Data.IsFile == 1 ? "" : "/");
    // Only a disagreement on the digest prints both digests: the node's own Digest as A and the
    // result details' Computed text as B.
    if (node->Data.Reason == rrOtherListDigest) {
      out << " (A: " << node->Data.Digest.Text() << ", B: " << PrintableName(tree.ResultDetailsOf(node)->Computed)
          << ")";
    }
    out << "\n";
  }
}

// Takes the algorithm's list name from the selected algorithm button, composes the report from the
// tree and saves it, with the first list's path passed along. When the save is not lsWritten it
// tells why and returns false, which makes Compare end with ExitProblem.
bool WriteReport(const TMainWindow& window, const TCompareRequest& request, std::ostream& err) {
  std::string algorithm(TDigestStream(DigestAlgoOf(*window.SelectedAlgButton())).ListName());
  std::string report = ComposeCheckReport(window.vst(), window.CheckedList(), algorithm, request.ReportFormat);
  TListSave save = SaveCheckReport(request.Report, request.First, report);
  if (save.Result == TListSave::lsWritten) return true;
  TellNoReport("compare", request.Report, save, err);
  return false;
}

// The first list loaded as the list to check, by the reader that reads the
// second one: neither has its entries looked for on disk.
bool LoadFirstList(TMainWindow& window, TConsolePort& port, const TCompareRequest& request, std::ostream& err) {
  try {
    window.LoadCheckListWith(request.First, [&](TFileTree& tree, TMainWindowPort& shown, TScanCounters&) {
      return ReadListToCompare(tree, request.First, request.Algorithm, shown);
    });
  } catch (const std::exception& error) {  // a list that cannot be read, or that breaks its format's rules
    // The progress line is cleared before the message so the message does not land inside it.
    port.EndProgress();
    err << "veltrane-cli compare: cannot compare '" << PrintableName(request.First)
        << "': " << PrintableName(error.what()) << "\n";
    return false;
  }
  return window.inKind() == vkCheck;  // else refused; the reason is on standard error
}

// Returns ExitUsage when the first list cannot be loaded or the comparison is refused. Returns
// ExitOk only when no entry is bad, missing, unreadable, unchecked or new and any report asked for
// was written; otherwise ExitProblem.
int Compare(TMainWindow& window, TConsolePort& port, const TCompareRequest& request, TCliStreams& io) {
  port.SetDoing("load the list '" + PrintableName(request.First) + "'", ExitUsage);
  if (!LoadFirstList(window, port, request, io.Err)) return ExitUsage;
  port.SetDoing("compare it with '" + PrintableName(request.Second) + "'", ExitUsage);
  if (!window.CompareWithListChosen(request.Second)) return ExitUsage;  // the reason is on standard error
  // The progress line is cleared before the entry lines are printed.
  port.EndProgress();

  ReportEntries(window.vst(), window.CheckedList(), io.Out);
  TResultCounts counts = CountResults(window.vst());
  io.Out << ResultCountsText(counts, cnResultsAndNew) << "\n";
  // Any of the five counts above zero makes the lists disagree; for example 0 bad, 0 missing and 2
  // new gives agree false and so ExitProblem.
  bool agree = counts.Bad + counts.Missing + counts.Unreadable + counts.Unchecked + counts.New == 0;
  // With no --report, WriteReport is never called; when one is asked for, it is written even when
  // the lists disagree.
  bool reported = request.Report.empty() || WriteReport(window, request, io.Err);
  return agree && reported ? ExitOk : ExitProblem;
}

// The declarations the parser and the help read for compare; -a here has its own help text instead
// of AlgorithmOption's.
constexpr TCommandOption CompareOptions[] = {
    {"-a", "--algorithm", "ALGO",
     "the algorithm of checksum lists whose digest length fits two (SHA-1 or RIPEMD-160, SHA-512 or Whirlpool) "
     "and whose names do not say it"},
    {"--report", "", "FILE",
     "also write every entry of A with its result, size, digest in A and digest in B to FILE, never over a list; "
     "JSON when FILE ends in .json, else CSV"},
    {"--report-format", "", "csv|json", "the report's format, whatever its name"},
};

constexpr TCommandDeclaration CompareDeclaration{
    .Name = "compare",
    .Synopsis = "compare [-a ALGO] [--report FILE [--report-format csv|json]] A B",
    .Summary =
        "compare two lists of one algorithm (.foh, .hsh, coreutils or BSD tag) entry by entry, by their paths below "
        "each list's folder, without reading any listed file; print BAD with both digests, MISSING (only in A), NEW "
        "(only in B) or UNCHECKED (a list holds no digest) and the path of each entry they do not agree on, then a "
        "summary. Exit status 0 when they agree, 1 when they do not, 2 when they cannot be compared.",
    .Options = CompareOptions,
};

}  // namespace

TCompareCommand::TCompareCommand() : TCommand(CompareDeclaration) {}

int TCompareCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  // An unknown algorithm name is told before the usage line that follows it.
  if (parsed.AlgorithmGiven && !parsed.Algorithm) TellUnknownAlgorithm(*this, parsed.AlgorithmName, io.Err);
  std::optional<TReportChoice> report = ReportChoiceOf(parsed);
  // A wrong number of paths, an unknown algorithm or no usable report choice each end with the
  // usage line and ExitUsage.
  if (parsed.Paths.size() != 2 || (parsed.AlgorithmGiven && !parsed.Algorithm) ||
      !report) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  TCompareRequest request;
  request.First = parsed.Paths[0];
  request.Second = parsed.Paths[1];
  // Both lists are checked before anything is loaded; the first one that cannot be read ends the
  // run with its reason and ExitUsage.
  for (const std::string& list : parsed.Paths) {
    if (std::string reason = WhyListUnreadable(list); !reason.empty()) {
      io.Err << "veltrane-cli compare: cannot read '" << PrintableName(list) << "': " << reason << "\n";
      return ExitUsage;
    }
  }
  // The digest algorithm becomes a list algorithm through its list name; without -a, laUnknown
  // stays and the first list decides.
  if (parsed.Algorithm) request.Algorithm = ListAlgoOfName(TDigestStream(*parsed.Algorithm).ListName());
  if (!report->Path.empty()) {
    request.Report = report->Path;
    request.ReportFormat = report->Format;
    // Told before the lists are read rather than after; the save looks again.
    for (const std::string& list : parsed.Paths) {
      if (TListSave place = CheckReportPlace(request.Report, list); place.Result != TListSave::lsWritten) {
        TellNoReport(Name(), request.Report, place, io.Err);
        return ExitUsage;
      }
    }
  }
  return WithConsoleWindow(io, [&](TMainWindow& window, TConsolePort& port) {
    // etNever is set before Compare loads anything, so that neither list's entries are looked for
    // on disk.
    window.SetListEntryTests(etNever);
    return Compare(window, port, request, io);
  });
}
