#pragma once
// The report a command that marks a list writes with "--report FILE": its
// format, and the words for a report that is not written.

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "app/list_upkeep/check_report.h"

struct TCommandArgs;

// The report "--report FILE" asks for: Path is empty when none is asked for.
// Its format is the one "--report-format" names; without it, the one the
// report's name tells, as the window's "Save Report..." chooses it.
struct TReportChoice {
  std::string Path;
  TReportFormat Format = rfCsv;
};

// std::nullopt when either option is given without a file, or names no format.
std::optional<TReportChoice> ReportChoiceOf(const TCommandArgs& args);

// "veltrane-cli COMMAND: no report written to 'FILE': " and why.
void TellNoReport(std::string_view command, const std::string& reportPath, const TListSave& refusal,
                  std::ostream& err);
