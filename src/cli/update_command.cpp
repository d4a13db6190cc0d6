/*
 * Runs update. Run checks the arguments and the list file, and builds a TUpdateRequest from the
 * options. It then runs Update inside a console window. Update loads the list and, with --verify,
 * runs a check first. It then calls UpdateHashList with TConsoleUpdate as its port, which answers
 * from the request and prints message boxes. A written update is reported entry by entry and then
 * summed up; a refused one goes to Refused. Before each stage, Update names it to the port with
 * SetDoing, along with an exit code.
 */
#include "update_command.h"

#include <ostream>

#include "app/list_upkeep/list_update.h"
#include "app/main_window.h"
#include "command_args.h"
#include "command_help.h"
#include "console_port.h"
#include "counted.h"
#include "digest/digest_stream.h"
#include "hash_list_load.h"
#include "hashlist/list_date.h"
#include "hashlist/list_recognition.h"
#include "link_report.h"
#include "printable_name.h"
#include "reading_choice.h"

namespace {

struct TUpdateRequest {
  std::string List;
  bool Verify = false;
  bool Force = false;
  bool Verbose = false;
  TRunReading Reading;
  // mcCancel is what applies when neither --drop-missing nor --keep-missing is given.
  TMissingChoice Missing = mcCancel;
};

// The answers the options gave, and what the save would show in a message box.
class TConsoleUpdate final : public TListUpdatePort {
 public:
  TConsoleUpdate(const TUpdateRequest& request, std::ostream& err) : FRequest(request), FErr(err) {}
  int MessagesShown() const { return FMessagesShown; }

  // The answer comes only from --force; the count passed in is ignored.
  bool TakeBadFiles(std::int32_t) override { return FRequest.Force; }
  TMissingChoice AskAboutMissing(std::int32_t) override { return FRequest.Missing; }
  void PumpEvents() override {}
  void SetProgress(int, int) override {}
  bool Aborted() const override { return false; }
  // Every box is counted, so that Update can turn any shown message into ExitProblem. IDOK is
  // returned without asking.
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned) override {
    PrintMessageBox(FErr, caption, text);
    ++FMessagesShown;
    return IDOK;
  }
  int ShowMessageBoxWithReason(const std::string& text, const std::string& caption, unsigned flags,
                               const std::string& reason) override {
    // The reason is appended in parentheses, as "text (reason)", and the box is counted like any
    // other.
    return ShowMessageBox(text + " (" + reason + ")", caption, flags);
  }

 private:
  const TUpdateRequest& FRequest;
  std::ostream& FErr;
  int FMessagesShown = 0;
};

void PrintEntries(std::ostream& out, const char* mark, const std::vector<TUpdatedEntry>& entries) {
  for (const TUpdatedEntry& entry : entries) {
    out << mark << " " << PrintableName(entry.Path) << (entry.IsFolder ? "/" : "") << "\n";
  }
}

void PrintNotices(std::ostream& out, const char* mark, const std::vector<TUpdateNotice>& notices) {
  for (const TUpdateNotice& notice : notices) {
    // The reason is added in parentheses only when it is not empty.
    out << mark << " " << PrintableName(notice.Path) << (notice.IsFolder ? "/" : "")
        << (notice.Reason.empty() ? "" : " (" + notice.Reason + ")") << "\n";
  }
}

// Prints why an update wrote nothing. BAD and MISSING entries go to standard output and the
// summary to standard error. urNamesItself gives ExitUsage; every other result, including those
// the save has already told, gives ExitProblem.
int Refused(const TListUpdate& update, TCliStreams& io) {
  std::string list = PrintableName(update.ListPath);
  switch (update.Result) {
    case TListUpdate::urBadFiles:
      for (const std::string& path : update.Bad) io.Out << "BAD " << PrintableName(path) << "\n";
      io.Err << "veltrane-cli update: " << Counted(std::ssize(update.Bad), "listed file differs", "listed files differ")
             << " from the list; '" << list << "' is left as it is (--force takes "
             << (update.Bad.size() == 1 ? "it as it is" : "them as they are") << " now)\n";
      break;
    case TListUpdate::urMissing:
      PrintEntries(io.Out, "MISSING", update.Missing);
      io.Err << "veltrane-cli update: "
             << Counted(std::ssize(update.Missing), "listed entry is missing", "listed entries are missing") << "; '"
             << list << "' is left as it is ("
             << (update.Missing.size() == 1 ? "--drop-missing drops it, --keep-missing keeps it"
                                            : "--drop-missing drops them, --keep-missing keeps them")
             << ")\n";
      break;
    case TListUpdate::urNamesItself:
      io.Err << "veltrane-cli update: '" << list
             << "' lists itself or its backup as an entry, which no save can keep true; it is left as it is\n";
      return ExitUsage;
    case TListUpdate::urNothingLeft:
      io.Err << "veltrane-cli update: the file of '" << list
             << "' is missing, so nothing would be left of the list; it is left as it is\n";
      break;
    default:  // the save has told why
      break;
  }
  return ExitProblem;
}

int Update(TMainWindow& window, TConsolePort& port, const TUpdateRequest& request, TCliStreams& io) {
  std::string list = "'" + PrintableName(request.List) + "'";
  port.SetDoing("load the list " + list, ExitUsage);
  // A refused load returns LoadHashListToCheck's code, which is ExitUsage, before anything is
  // updated.
  if (int loaded = LoadHashListToCheck(window, port, request.List, io); loaded != ExitOk) return loaded;
  port.SetDoing("update the list " + list + "; it is left as it is", ExitProblem);
  if (request.Verify) {
    // Only a verifying update reads the listed files; the new ones it names below.
    if (request.Verbose) ReportLinksLeavingTheList(window.vst(), io.Err);
    window.btnRunClick();
  }
  port.EndProgress();

  TConsoleUpdate user(request, io.Err);
  TLocalDate dates;
  // The list's algorithm is derived from the window's selected algorithm button, via the digest
  // stream's list name.
  TListAlgo algorithm = ListAlgoOfName(TDigestStream(DigestAlgoOf(*window.SelectedAlgButton())).ListName());
  TListUpdate update = UpdateHashList(window.vst(), request.List, algorithm, user, dates, request.Reading);
  port.SetDoing("tell what the update of " + list + " did", ExitProblem);
  if (update.Result != TListUpdate::urWritten) return Refused(update, io);

  io.Out << PrintableName(update.ListPath) << "\n";
  PrintEntries(io.Out, "NEW", update.Added);
  for (const std::string& path : update.Renewed) io.Out << "RENEWED " << PrintableName(path) << "\n";
  PrintNotices(io.Out, "REPLACED", update.Replaced);
  PrintEntries(io.Out, "DROPPED", update.Dropped);
  // MISSING lines are printed only when nothing was dropped.
  if (update.Dropped.empty()) PrintEntries(io.Out, "MISSING", update.Missing);
  PrintEntries(io.Out, "DUPLICATE", update.Duplicates);
  PrintNotices(io.Out, "UNREADABLE", update.Unreadable);
  // The summary reads, for example, "12 kept, 3 new, 0 renewed, 1 dropped, 0 unreadable". The
  // replaced and listed-twice counts are appended only when they are not zero.
  io.Out << update.Kept << " kept, " << update.Added.size() << " new, " << update.Renewed.size() << " renewed, "
         << update.Dropped.size() << " dropped, " << update.Unreadable.size() << " unreadable";
  if (!update.Replaced.empty()) io.Out << ", " << update.Replaced.size() << " replaced";
  if (!update.Duplicates.empty()) io.Out << ", " << update.Duplicates.size() << " listed twice";
  io.Out << "\n";
  // A whole update still fails with ExitProblem if either port showed a message box.
  bool complete = update.IsWhole() && user.MessagesShown() == 0 && port.MessagesShown() == 0;
  return complete ? ExitOk : ExitProblem;
}

constexpr TCommandOption UpdateOptions[] = {
    {"--verify", "", "", "check the listed files first, so that a file whose digest differs is BAD too"},
    {"--force", "", "", "take BAD files (of another size, or with --verify of another digest) as they are now"},
    {"--drop-missing", "", "", "leave the listed entries that are gone out of the list"},
    {"--keep-missing", "", "",
     "keep the listed entries that are gone in the list (without either, update names them and writes nothing)"},
    QuietOption,
    ProgressOption,
    JobsOption,
    VerboseOption,
};

constexpr TCommandDeclaration UpdateDeclaration{
    .Name = "update",
    .Synopsis =
        "update [--verify] [--force] [--drop-missing|--keep-missing] [--quiet|--progress] [--jobs N] [--verbose] "
        "LIST",
    .Summary =
        "write a .foh LIST again: listed files keep their digests unread, files added since are digested and added, "
        "the old list becomes NAME.old.foh. A listed file of another size is BAD, and BAD files stop the update. "
        "Files it cannot read, folders it cannot list, entries replaced by another kind and names listed twice are "
        "named UNREADABLE, REPLACED or DUPLICATE (exit status 1).",
    .Options = UpdateOptions,
};

}  // namespace

TUpdateCommand::TUpdateCommand() : TCommand(UpdateDeclaration) {}

int TUpdateCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  bool drop = HasOption(parsed, "--drop-missing");
  bool keep = HasOption(parsed, "--keep-missing");
  // Exactly one path is required, and --drop-missing together with --keep-missing is a usage
  // error.
  if (parsed.Paths.size() != 1 || (drop && keep)) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  TUpdateRequest request;
  request.List = parsed.Paths[0];
  // Readability is tested first, so that an unreadable path gets the system's reason rather than a
  // name complaint.
  if (std::string reason = WhyListUnreadable(request.List); !reason.empty()) {
    io.Err << "veltrane-cli update: cannot read '" << PrintableName(request.List) << "': " << reason << "\n";
    return ExitUsage;
  }
  // Both tests must pass, so a .hsh list is refused here even though it is a hash list.
  if (!IsHashListFile(request.List) || !HasFohListName(request.List)) {
    io.Err << "veltrane-cli update: '" << PrintableName(request.List) << "' is no .foh hash list\n";
    return ExitUsage;
  }
  request.Verify = HasOption(parsed, "--verify");
  request.Force = HasOption(parsed, "--force");
  request.Verbose = HasOption(parsed, "--verbose");
  // ReadingChoice has already told why on standard error when it returns nothing.
  std::optional<TRunReading> reading = ReadingChoice(parsed, Name(), io.Err);
  if (!reading) return ExitUsage;
  request.Reading = *reading;
  ReportReading(parsed, {request.List}, *reading, io.Err);
  // The two flags map to mcDrop, mcKeep or mcCancel; both together were refused above.
  request.Missing = drop ? mcDrop : keep ? mcKeep : mcCancel;
  // The streams WithProgressChoice returns replace io for the console window and for Update.
  TCliStreams shown = WithProgressChoice(io, parsed);
  return WithConsoleWindow(shown, [&](TMainWindow& window, TConsolePort& port) {
    // The window is given the reading plan before Update loads and reads anything.
    window.SetRunReading(request.Reading);
    port.SetVerbose(request.Verbose);
    return Update(window, port, request, shown);
  });
}
