/*
 * Implements the check subcommand. Run validates the parsed arguments, the list's readability and
 * the report's place, fills a TCheckRequest and runs Check inside a console window. Check loads a
 * standard checksum list with its own reader or a hash list the window's way, prints the signer of
 * a good signature, runs the check through the window's Run button, and prints a line for each
 * entry that is not good. It then counts results, optionally walks the folders for unlisted
 * entries, prints a summary, writes the optional report, and folds every outcome into one exit
 * code.
 */
#include "check_command.h"

#include <ostream>

#include "algorithm_names.h"
#include "app/bad_change.h"
#include "app/entry_path.h"
#include "app/list_upkeep/check_report.h"
#include "app/main_window.h"
#include "app/result_counts.h"
#include "command_args.h"
#include "command_help.h"
#include "console_port.h"
#include "counted.h"
#include "digest/digest_stream.h"
#include "filelist/node_path.h"
#include "hash_list_load.h"
#include "hashlist/bagit_bag.h"
#include "hashlist/list_recognition.h"
#include "hashlist/list_signature.h"
#include "link_report.h"
#include "printable_name.h"
#include "reading_choice.h"
#include "report_choice.h"
#include "standard_check.h"
#include "unlisted_report.h"

namespace {

// A folder that is gone or cannot be listed, also one that held no files; its
// path ends in "/", so that it cannot be taken for a file.
void ReportFolder(TEntryPaths& paths, const TTreeNode* node, std::ostream& out) {
  // Only missing and unreadable folders print; a folder with any other code writes nothing.
  if (node->Data.CheckCode == ncMiss) {
    out << "MISSING " << PrintableName(paths.Of(node)) << "/\n";
  } else if (node->Data.CheckCode == ncUnreadable) {
    out << "UNREADABLE " << PrintableName(paths.Of(node)) << "/\n";
  }
}

// " (modified since the list was made)" and the like, for a bad file whose kind
// is known, after the bag's manifest that disagrees where another one does.
std::string BadChange(const TFileTree& tree, const TTreeNode* node) {
  const TResultDetails* details = tree.ResultDetailsOf(node);
  if (!details) return "";
  // Example: a disagreeing manifest plus a known change kind gives " (NAME holds another digest;
  // KIND)"; with neither, the result is empty.
  std::string why = details->Manifest.empty() ? "" : details->Manifest + " holds another digest";
  std::string_view kind = ChangeKindText(details->Change);
  if (!kind.empty()) why += (why.empty() ? "" : "; ") + std::string(kind);
  return why.empty() ? "" : " (" + PrintableName(why) + ")";
}

// One line per file that is not good, and per folder that is not there to check.
void ReportFiles(const TFileTree& tree, const TConsolePort& port, std::ostream& out) {
  TEntryPaths paths(tree);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    if (node->Data.IsFile != 1) {
      ReportFolder(paths, node, out);
      continue;
    }
    const char* mark = nullptr;
    // Good files are skipped without a line; every other code prints its mark.
    switch (node->Data.CheckCode) {
      case ncGood:
        continue;
      case ncBad:
        mark = "BAD";
        break;
      case ncMiss:
        mark = "MISSING";
        break;
      case ncUnreadable:
        mark = "UNREADABLE";
        break;
      default:  // computed, but the list held no digest to compare it with
        mark = "UNCHECKED";
        break;
    }
    // Only unreadable entries add the port's reason, and the bad-change note is empty wherever the
    // tree holds no result details.
    out << mark << " " << PrintableName(paths.Of(node))
        << (node->Data.CheckCode == ncUnreadable ? port.WhyUnreadable(node) : "") << BadChange(tree, node) << "\n";
  }
}

// What check was asked to do. A hash list is loaded the window's way, a
// standard checksum list by its own reader.
struct TCheckRequest {
  std::string List;
  bool Standard = false;
  TListAlgo Algorithm = laUnknown;  // for a standard list; laUnknown lets the list decide
  // Strict makes malformed lines of a standard list fail the check; New asks for the walk for
  // unlisted entries.
  bool Strict = false;
  bool New = false;
  bool Verbose = false;
  std::string Report;  // empty for none
  TReportFormat ReportFormat = rfCsv;
};

// The report of the checked list at request.Report; false when it could not be
// written, after saying why.
bool WriteReport(const TMainWindow& window, const TCheckRequest& request, std::ostream& err) {
  // The run's algorithm name and the list's full path go into the report; any save result other
  // than lsWritten is told through TellNoReport.
  std::string algorithm(window.RunAlgorithmName());
  std::string report = ComposeCheckReport(window.vst(), FullPathOf(request.List), algorithm, request.ReportFormat);
  TListSave save = SaveCheckReport(request.Report, request.List, report);
  if (save.Result == TListSave::lsWritten) return true;
  TellNoReport("check", request.Report, save, err);
  return false;
}

int Check(TMainWindow& window, TConsolePort& port, const TCheckRequest& request, TCliStreams& io) {
  std::string list = "'" + PrintableName(request.List) + "'";
  // Each stage is named to the port with its own exit code: ExitUsage while the list loads,
  // ExitProblem while its files are checked.
  port.SetDoing("load the list " + list, ExitUsage);
  // These counts stay zero for a hash list, so the malformed, unchecked and bag-fault parts of the
  // summary apply only to a standard list.
  TStandardLineCounts lines;
  if (request.Standard) {
    std::optional<TStandardLineCounts> loaded = LoadStandardList(window, request.List, request.Algorithm, io);
    port.EndProgress();
    // A standard list that fails to load gives ExitUsage; a hash list gives whatever code its
    // loader returned.
    if (!loaded) return ExitUsage;
    lines = *loaded;
  } else if (int loaded = LoadHashListToCheck(window, port, request.List, io); loaded != ExitOk) {
    return loaded;
  }
  // Only a signature in state ssGood prints its signer.
  if (const TListSignature& signature = window.ListSignature(); signature.State == ssGood) {
    io.Out << "Signed by " << PrintableName(SignerText(signature)) << "\n";
  }
  if (request.Verbose) ReportLinksLeavingTheList(window.vst(), io.Err);
  port.SetDoing("check the files of " + list, ExitProblem);
  // The whole run happens inside this call, and the window's status afterwards tells whether it
  // reached the end.
  window.btnRunClick();
  port.EndProgress();

  ReportFiles(window.vst(), port, io.Out);
  // The check's tree marks no new entries; the walk below the list's folders finds them.
  TResultCounts counts = CountResults(window.vst());
  TUnlistedReport unlisted;
  // Without --new, unlisted stays zeroed, so counts.New is zero and walkGood holds.
  if (request.New) unlisted = ReportUnlisted(window.vst(), request.List, io.Out, io.Err);
  counts.New = unlisted.New;
  io.Out << ResultCountsText(counts, request.New ? cnResultsAndNew : cnResults);
  if (lines.Malformed > 0) io.Out << ", " << Counted(lines.Malformed, "malformed line", "malformed lines");
  if (lines.Unchecked > 0) io.Out << ", " << Counted(lines.Unchecked, "line not checked", "lines not checked");
  if (lines.BagFaults > 0) io.Out << ", " << Counted(lines.BagFaults, "fault of the bag", "faults of the bag");
  io.Out << "\n";
  // The run must also have reached vsEnd. Example: 10 good files and 1 unchecked file give
  // ExitProblem, and so does a run that stopped early with no bad file.
  bool allGood = window.inStatus() == vsEnd && counts.Bad + counts.Missing + counts.Unreadable + counts.Unchecked == 0;
  // Malformed lines fail the check only under --strict, while unchecked lines and bag faults
  // always fail it.
  bool listGood = lines.Unchecked == 0 && lines.BagFaults == 0 && (!request.Strict || lines.Malformed == 0);
  bool walkGood = unlisted.New == 0 && unlisted.Notices == 0;
  // The report is written even when the check failed, and a failed write alone turns the result
  // into ExitProblem.
  bool reported = request.Report.empty() || WriteReport(window, request, io.Err);
  return allGood && walkGood && listGood && reported ? ExitOk : ExitProblem;
}

constexpr TCommandOption CheckOptions[] = {
    {"-a", "--algorithm", "ALGO",
     "the algorithm of a checksum list whose digest length fits two (SHA-1 or RIPEMD-160, SHA-512 or Whirlpool) "
     "and whose name does not say it; the column of a hashdeep audit file; the payload manifest of a BagIt bag"},
    {"--new", "", "",
     "also print NEW and the path of each file or folder below the list's folder that the list does not hold"},
    {"--strict", "", "", "lines of a checksum list that are no checksum lines fail the check"},
    {"--ignore-signature", "", "",
     "check a signed list whose signature is bad, whose key is not in the keyring or is expired or revoked, or that "
     "cannot be verified, after a warning; without it such a list is not checked"},
    {"--report", "", "FILE",
     "also write every entry with its result, size, digests and the reason it could not be read to FILE, never "
     "over a list; JSON when FILE ends in .json, else CSV"},
    {"--report-format", "", "csv|json", "the report's format, whatever its name"},
    QuietOption,
    ProgressOption,
    JobsOption,
    VerboseOption,
};

constexpr TCommandDeclaration CheckDeclaration{
    .Name = "check",
    .Synopsis =
        "check [--new] [--strict] [--ignore-signature] [-a ALGO] [--quiet|--progress] [--jobs N] [--verbose] [--report FILE "
        "[--report-format csv|json]] LIST",
    .Summary =
        "check every file of a .foh, .hsh, coreutils, BSD tag, hashdeep or .sfv LIST, or of a BagIt bag (its folder "
        "or a manifest, the whole bag validated), against its digest; print BAD, MISSING, "
        "UNREADABLE or UNCHECKED (no digest in the list) and the path of each file that is not good, then a "
        "summary. Checksum lists of sha256sum, md5sum, sha1sum, sha512sum and rhash (plain or tagged) name files "
        "relative to the list's folder. A clear-signed list, or one with a detached signature beside it (LIST.sign, "
        "LIST.gpg, LIST.asc or LIST.sig), is first verified against the user's GnuPG keyring, its signer is printed, "
        "and only its signed text is checked.",
    .Options = CheckOptions,
};

}  // namespace

TCheckCommand::TCheckCommand() : TCommand(CheckDeclaration) {}

int TCheckCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  // An unknown -a name is told first, and the usage then follows from the test below.
  if (parsed.AlgorithmGiven && !parsed.Algorithm) TellUnknownAlgorithm(*this, parsed.AlgorithmName, io.Err);
  std::optional<TReportChoice> report = ReportChoiceOf(parsed);
  if (parsed.Paths.size() != 1 || (parsed.AlgorithmGiven && !parsed.Algorithm) ||
      !report) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  TCheckRequest request;
  request.List = parsed.Paths[0];
  // A bag folder is not tested for readability as a list file.
  if (std::string reason = IsBagFolder(request.List) ? "" : WhyListUnreadable(request.List); !reason.empty()) {
    io.Err << "veltrane-cli check: cannot read '" << PrintableName(request.List) << "': " << reason << "\n";
    return ExitUsage;
  }
  if (!report->Path.empty()) {
    request.Report = report->Path;
    request.ReportFormat = report->Format;
    // Told before the check rather than after it; the save looks again.
    if (TListSave place = CheckReportPlace(request.Report, request.List); place.Result != TListSave::lsWritten) {
      TellNoReport(Name(), request.Report, place, io.Err);
      return ExitUsage;
    }
  }
  request.Strict = HasOption(parsed, "--strict");
  request.New = HasOption(parsed, "--new");
  request.Verbose = HasOption(parsed, "--verbose");
  request.Standard = !IsHashListFile(request.List);
  if (parsed.Algorithm) {
    if (!request.Standard) {
      io.Err << "veltrane-cli check: a .foh or .hsh list names its own algorithm; -a is for checksum lists\n";
      return ExitUsage;
    }
    // The -a choice becomes a list algorithm through the name its stream gives for lists.
    request.Algorithm = ListAlgoOfName(TDigestStream(*parsed.Algorithm).ListName());
  }
  std::optional<TRunReading> reading = ReadingChoice(parsed, Name(), io.Err);
  if (!reading) return ExitUsage;
  ReportReading(parsed, {request.List}, *reading, io.Err);
  TCliStreams shown = WithProgressChoice(io, parsed);
  // The window settings are made before Check, so that the load and the run both use them.
  return WithConsoleWindow(shown, [&](TMainWindow& window, TConsolePort& port) {
    window.SetRunReading(*reading);
    window.SetListEntryTests(etByTheRun);
    // Without --ignore-signature, a list whose signature is not trusted is refused.
    window.SetDistrustedLists(HasOption(parsed, "--ignore-signature") ? dlCheckAnyway : dlRefuse);
    port.SetVerbose(HasOption(parsed, "--verbose"));
    return Check(window, port, request, shown);
  });
}
