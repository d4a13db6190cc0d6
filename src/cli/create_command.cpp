/*
 * Runs veltrane-cli create. Run checks the algorithm, the paths and the reading choice. Create
 * then drives a console main window: it presses the algorithm button, loads the paths and starts
 * the run that digests the files and writes the lists. Hash lists among the paths are left out and
 * named. Afterwards it prints each list written, a MISSING or UNREADABLE line per file not
 * digested and a summary, and it returns ExitOk only when nothing was left out or left undone.
 */
#include "create_command.h"

#include <algorithm>
#include <ostream>

#include "algorithm_names.h"
#include "app/entry_path.h"
#include "app/main_window.h"
#include "command_args.h"
#include "command_help.h"
#include "console_port.h"
#include "counted.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_recognition.h"
#include "link_report.h"
#include "printable_name.h"
#include "reading_choice.h"

namespace {

// The tallies the summary line prints; Hashed counts only files whose digest stands in a list that
// was written.
struct TCreateCounts {
  int Hashed = 0;
  int Missing = 0;
  int Unreadable = 0;
};

// Whether the file's digest stands in a list that was written: its root's list
// was saved, and no folder on the way has a name that a list cannot hold.
bool IsInWrittenList(const TFileTree& tree, const TTreeNode* node, const std::vector<std::string>& listsWritten) {
  // The loop stops at the root, so the root's own name is not tested with IsListableName; the root
  // names the list instead.
  for (; !tree.IsRoot(node); node = node->Parent()) {
    if (!IsListableName(node->Data.Name)) return false;
  }
  // ListPathOf builds the list path from the root's name and whether the root is a file; the file
  // counts only when that path is among the lists the port saw written.
  std::string listPath = ListPathOf(node->Data.Name, node->Data.IsFile == 1);
  return std::find(listsWritten.begin(), listsWritten.end(), listPath) != listsWritten.end();
}

TCreateCounts ReportFiles(const TFileTree& tree, const TConsolePort& port, std::ostream& out) {
  TCreateCounts counts;
  TEntryPaths paths(tree);
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    // A folder's path ends in "/", so that it cannot be taken for a file.
    const char* kind = node->Data.IsFile == 1 ? "" : "/";
    // Check codes other than these three are neither counted nor printed.
    switch (node->Data.CheckCode) {
      case ncHashed:
        // The bool adds 0 or 1: a hashed file whose list was not written is left out of the count,
        // and no line is printed for it.
        counts.Hashed += IsInWrittenList(tree, node, port.ListsWritten());
        break;
      case ncMiss:
        ++counts.Missing;
        out << "MISSING " << PrintableName(paths.Of(node)) << kind << "\n";
        break;
      case ncUnreadable:
        ++counts.Unreadable;
        // WhyUnreadable adds the reason the port was told, such as a file changed while it was
        // read, or nothing.
        out << "UNREADABLE " << PrintableName(paths.Of(node)) << kind << port.WhyUnreadable(node) << "\n";
        break;
    }
  }
  return counts;
}

// The steps run in order: the button is pressed before the paths are loaded, the links are
// reported from the tree that loading built, and the progress line is cleared before anything goes
// to standard output.
int Create(TMainWindow& window, TConsolePort& port, TAlgorithm button, const std::vector<std::string>& paths,
           bool verbose, TCliStreams& io) {
  window.AlgorithmButtonPressed(button);
  // The window would take a hash list that comes first as a list to check;
  // here every list is left out, as the window leaves out lists among folders,
  // and named, since it was asked for.
  std::vector<std::string> toLoad;
  for (const std::string& path : paths) {
    if (!IsHashListFile(path)) {
      toLoad.push_back(path);
    } else {
      io.Err << "veltrane-cli create: left out " << PrintableName(path)
             << ": it is a hash list; veltrane-cli check checks it\n";
    }
  }
  // Any hash list left out makes the run end with ExitProblem, even when every other file is
  // digested.
  bool allTaken = toLoad.size() == paths.size();
  std::ostream& out = io.Out;
  port.SetDoing("gather the folders and files to digest", ExitProblem);
  window.FormActivate(toLoad);
  port.SetDoing("digest the files; every list written is whole", ExitProblem);
  if (verbose) ReportLinksLeavingTheList(window.vst(), io.Err);
  window.btnRunClick();
  port.EndProgress();

  for (const std::string& list : port.ListsWritten()) out << PrintableName(list) << "\n";
  TCreateCounts counts = ReportFiles(window.vst(), port, out);
  out << Counted(std::ssize(port.ListsWritten()), "list written", "lists written") << ", "
      << Counted(counts.Hashed, "file hashed", "files hashed") << ", " << counts.Missing << " missing, "
      << counts.Unreadable << " unreadable\n";
  // The run must have reached vsEnd, with no file missing or unreadable, no message box shown and
  // no path left out. For example, one message box with all files hashed still gives ExitProblem.
  bool complete = window.inStatus() == vsEnd && counts.Missing == 0 && counts.Unreadable == 0 &&
                  port.MessagesShown() == 0 && allTaken;
  return complete ? ExitOk : ExitProblem;
}

constexpr TCommandOption CreateOptions[] = {
    AlgorithmOption, QuietOption, ProgressOption, JobsOption, VerboseOption,
};

constexpr TCommandDeclaration CreateDeclaration{
    .Name = "create",
    .Synopsis = "create [--quiet|--progress] [--jobs N] [--verbose] -a ALGO PATH...",
    .Summary =
        "digest every file below each folder or file PATH and write one .foh list per PATH; print each list "
        "written, then MISSING or UNREADABLE and the path of each file that could not be digested, then a summary",
    .Options = CreateOptions,
};

}  // namespace

TCreateCommand::TCreateCommand() : TCommand(CreateDeclaration) {}

int TCreateCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  // A missing algorithm and an unknown one are both told before the usage line; an algorithm with
  // no window button also ends in ExitUsage.
  if (!parsed.AlgorithmGiven) io.Err << "veltrane-cli create: -a ALGO is missing\n";
  if (parsed.AlgorithmGiven && !parsed.Algorithm) TellUnknownAlgorithm(*this, parsed.AlgorithmName, io.Err);
  TAlgChoice button = parsed.Algorithm ? AlgorithmOfDigestAlgo(*parsed.Algorithm) : std::nullopt;
  if (!button || parsed.Paths.empty()) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  std::optional<TRunReading> reading = ReadingChoice(parsed, Name(), io.Err);
  if (!reading) return ExitUsage;
  ReportReading(parsed, parsed.Paths, *reading, io.Err);
  // `shown` carries the --quiet or --progress choice, and Create writes through it rather than
  // through `io`.
  TCliStreams shown = WithProgressChoice(io, parsed);
  return WithConsoleWindow(shown, [&](TMainWindow& window, TConsolePort& port) {
    window.SetRunReading(*reading);
    port.SetVerbose(HasOption(parsed, "--verbose"));
    return Create(window, port, *button, parsed.Paths, HasOption(parsed, "--verbose"), shown);
  });
}
