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

// The report of `checked`, in list order, with what the check found out beyond
// each mark; `listPath` and `algorithm` (as the list names it) head a JSON report.
std::string ComposeCheckReport(const TFileTree& checked, const std::string& listPath, std::string_view algorithm,
                               TReportFormat format);

// Puts the report at `reportPath`, replacing a report that stands there at once
// and whole, but never a hash list nor the list that was checked.
TListSave SaveCheckReport(const std::string& reportPath, const std::string& listPath, std::string_view report);
