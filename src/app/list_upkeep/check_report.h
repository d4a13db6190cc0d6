#pragma once
// A report of a checked list that users can keep: every entry with its result,
// size, stored and computed digest and, for what could not be read, the reason.
// CSV (RFC 4180) or JSON; names are UTF-8 where they are valid, with escapes
// for the bytes that are not and for control bytes.

#include <cstdint>
#include <string>
#include <string_view>

#include "hashlist/atomic_file.h"

class TFileTree;

enum TReportFormat : std::uint8_t { rfCsv, rfJson };

// The format a report's name asks for: JSON for a name ending in ".json" in any
// case, CSV for any other.
TReportFormat ReportFormatOfName(std::string_view reportPath);

// The report of `checked`, in list order, with what the check found out beyond
// each mark; `listPath` and `algorithm` (as the list names it) head a JSON report.
std::string ComposeCheckReport(const TFileTree& checked, const std::string& listPath, std::string_view algorithm,
                               TReportFormat format);

// Whether a report may go to `reportPath` (lsWritten) or why not: it goes to a
// new file or replaces an earlier report of ours, recognised by its first line,
// and never takes any other file, the checked list, nor a name kept for a hash
// list, its backup or a save's temporary file.
TListSave CheckReportPlace(const std::string& reportPath, const std::string& listPath);

// Puts the report at `reportPath` by that rule, at once and whole.
TListSave SaveCheckReport(const std::string& reportPath, const std::string& listPath, std::string_view report);
