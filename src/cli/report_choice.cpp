#include "report_choice.h"

#include "command_args.h"
#include "printable_name.h"

std::optional<TReportFormat> ReportFormatOf(const TCommandArgs& args) {
  if (!HasOption(args, "--report-format")) return ReportFormatOfName(ValueOf(args, "--report"));
  std::string name = ValueOf(args, "--report-format");
  if (name == "csv") return rfCsv;
  if (name == "json") return rfJson;
  return std::nullopt;
}

void TellNoReport(std::string_view command, const std::string& reportPath, const TListSave& refusal,
                  std::ostream& err) {
  err << "veltrane-cli " << command << ": no report written to '" << PrintableName(reportPath) << "': "
      << (refusal.Result == TListSave::lsNameTaken ? refusal.Reason
                                                   : "it could not be written (" + refusal.Reason + ")")
      << "\n";
}
