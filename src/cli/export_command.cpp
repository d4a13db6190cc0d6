#include "export_command.h"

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
  int ShowMessageBox(const std::string& text, const std::string& caption, unsigned) override {
    PrintMessageBox(FErr, caption, text);
    return 1;
  }

 private:
  std::ostream& FErr;
};

constexpr TCommandOption ExportOptions[] = {
    {"--format", "", "sum|bsd",
     "\"digest  name\" lines for sha256sum -c and its siblings (sum, the default), or \"SHA256 (name) = digest\" "
     "lines (bsd)"},
};

constexpr TCommandDeclaration ExportDeclaration{
    .Name = "export",
    .Synopsis = "export [--format sum|bsd] LIST",
    .Summary =
        "write the files of a .foh or .hsh LIST on standard output as a checksum list that sha256sum -c (or its "
        "sibling for the list's algorithm) accepts in the list's folder",
    .Options = ExportOptions,
};

}  // namespace

TExportCommand::TExportCommand() : TCommand(ExportDeclaration) {}

int TExportCommand::Run(const TCommandArgs& parsed, TCliStreams& io) const {
  std::string format = HasOption(parsed, "--format") ? ValueOf(parsed, "--format") : "sum";
  bool bsd = format == "bsd";
  if (parsed.Paths.size() != 1 || (!bsd && format != "sum")) {
    PrintUsage(*this, io.Err);
    return ExitUsage;
  }
  const std::string& list = parsed.Paths[0];
  if (!IsHashListFile(list)) {
    io.Err << "veltrane-cli export: '" << PrintableName(list) << "' is no .foh or .hsh hash list\n";
    return ExitUsage;
  }
  TErrMessages messages(io.Err);
  TExportResult result;
  try {
    result = ExportHashList(list, bsd ? TStandardFormat::Bsd : TStandardFormat::Sum, io.Out, messages);
  } catch (const TListFileError& error) {
    io.Err << "Error: " << PrintableName(error.what()) << "\n";
    return ExitUsage;
  }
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
  return result.LeftOut.empty() && result.EmptyFolders.empty() ? ExitOk : ExitProblem;
}
