/*
 * Works out the report's path and format from --report and --report-format, and words a report
 * save that failed.
 */
#include "report_choice.h"

#include "command_args.h"
#include "printable_name.h"

std::optional<TReportChoice> ReportChoiceOf(const TCommandArgs& args) {
  bool named = HasOption(args, "--report-format");
  TReportChoice choice{ValueOf(args, "--report"), rfCsv};
  // With neither option, the path is left empty, which means no report.
  if (!HasOption(args, "--report") && !named) return choice;
  // --report-format without --report also leaves the path empty, and that counts as an error here.
  if (choice.Path.empty()) return std::nullopt;
  if (!named) {
    // Without a named format, ReportFormatOfName chooses the format from the report's path.
    choice.Format = ReportFormatOfName(choice.Path);
    return choice;
  }
  std::string name = ValueOf(args, "--report-format");
  // Only the exact lowercase words "csv" and "json" are accepted.
  if (name != "csv" && name != "json") return std::nullopt;
  choice.Format = name == "csv" ? rfCsv : rfJson;
  return choice;
}

void TellNoReport(std::string_view command, const std::string& reportPath, const TListSave& refusal,
                  std::ostream& err) {
  // A taken name gives its reason as it stands. Any other failure wraps the reason in "it could
  // not be written (...)".
  err << "veltrane-cli " << command << ": no report written to '" << PrintableName(reportPath) << "': "
      << (refusal.Result == TListSave::lsNameTaken ? refusal.Reason
                                                   : "it could not be written (" + refusal.Reason + ")")
      << "\n";
}
