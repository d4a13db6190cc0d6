/*
 * Runs the export command. Run reads --format into a standard format and requires exactly one path
 * with a .foh or .hsh name. It then hands that path to ExportHashList, which writes the checksum
 * list to standard output. Message boxes raised during the export go to standard error through
 * TErrMessages. Every entry the result reports as left out is named on standard error. Any
 * left-out entry makes the exit status ExitProblem, even though the written output stands.
 */
#include "export_command.h"

#include <optional>
#include <ostream>

#include "command_args.h"
#include "command_help.h"
#include "filelist/message_box.h"
#include "hashlist/list_file.h"
#include "hashlist/list_recognition.h"
#include "hashlist/standard_list_export.h"
#include "printable_name.h"

namespace {

// A refused list is told as the window tells it, with its caption.
class TErrMessages final : public TMessageBox {
 public:
  explicit TErrMessages(std::ostream& err) : FErr(err) {}
  // Prints the caption and the escaped text as one line, and returns 1 for every box without
  // waiting for an answer.
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned) override {
    PrintMessageBox(FErr, caption, text);
    return 1;
  }

 private:
  std::ostream& FErr;
};

constexpr TCommandOption ExportOptions[] = {
    {"--format", "", "sum|bsd|hashdeep|bagit",
     "\"digest  name\" lines for sha256sum -c and its siblings (sum, the default), \"SHA256 (name) = digest\" "
     "lines (bsd), a hashdeep audit file of full names for hashdeep -a -k (hashdeep), or the payload manifest of "
     "a BagIt bag whose data/ folder is the list's folder (bagit)"},
};

constexpr TCommandDeclaration ExportDeclaration{
    .Name = "export",
    .Synopsis = "export [--format sum|bsd|hashdeep|bagit] LIST",
    .Summary =
        "write the files of a .foh or .hsh LIST on standard output as a checksum list that sha256sum -c (or its "
        "sibling for the list's algorithm) accepts in the list's folder, that hashdeep audits with, or that a BagIt "
        "bag holds as its payload manifest",
    .Options = ExportOptions,
};

// Matching is exact, so "SUM" or any unknown word gives nullopt, which Run treats as a usage
// error.
std::optional<TStandardFormat> FormatOfName(const std::string& name) {
  if (name == "sum") return TStandardFormat::Sum;
  if (name == "bsd") return TStandardFormat::Bsd;
  if (name == "hashdeep") return TStandardFormat::Hashdeep;
  if (name == "bagit") return TStandardFormat::BagIt;
  return std::nullopt;
}

}  // namespace

TExportCommand::TExportCommand() : TCommand(ExportDeclaration) {}

int TExportCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  // Without --format, the word "sum" goes through the same lookup. So the format is empty only
  // when a given word is unknown.
  std::optional<TStandardFormat> format = FormatOfName(HasOption(parsed, "--format") ? ValueOf(parsed, "--format") : "sum");
  if (parsed.Paths.size() != 1 || !format) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  const std::string& list = parsed.Paths[0];
  // This is a check of the name only, made before anything is read, so a wrong kind of file is
  // refused without opening it.
  if (!IsHashListFile(list)) {
    io.Err << "veltrane-cli export: '" << PrintableName(list) << "' is no .foh or .hsh hash list\n";
    return ExitUsage;
  }
  TErrMessages messages(io.Err);
  TExportResult result;
  try {
    // Only TListFileError is caught here. Other exceptions from the export are not handled in this
    // function.
    result = ExportHashList(list, *format, io.Out, messages);
  } catch (const TListFileError& error) {
    io.Err << "Error: " << PrintableName(error.what()) << "\n";
    return ExitUsage;
  }
  // An unknown algorithm in the result ends the run with ExitUsage. No further line is printed for
  // it.
  if (result.Algo == laUnknown) return ExitUsage;
  for (const std::string& name : result.LeftOut) {
    io.Err << "veltrane-cli export: left out " << PrintableName(name)
           << ": it could not be read when the list was made, so the list holds no digest of it\n";
  }
  for (const std::string& folder : result.EmptyFolders) {
    io.Err << "veltrane-cli export: left out " << PrintableName(folder)
           << ": the list holds nothing in it (it was empty, or could not be read, when the list was made), and a "
              "checksum list names files only\n";
  }
  for (const std::string& name : result.SizeUnknown) {
    io.Err << "veltrane-cli export: left out " << PrintableName(name)
           << ": the list holds no size of it, and hashdeep's rows need one; the file is not there to ask\n";
  }
  // ExitOk needs all three left-out lists to be empty. For example, one file with no size in a
  // hashdeep export gives ExitProblem.
  return result.LeftOut.empty() && result.EmptyFolders.empty() && result.SizeUnknown.empty() ? ExitOk : ExitProblem;
}
