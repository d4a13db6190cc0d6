#include "app/list_upkeep/check_report.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <vector>

#include "app/bad_change.h"
#include "app/entry_path.h"
#include "app/list_upkeep/result_reason_text.h"
#include "filelist/escaped_name.h"
#include "filelist/tree.h"
#include "hashlist/list_text.h"

namespace {

constexpr std::string_view CsvHeader = "path,kind,result,size,stored_digest,computed_digest,reason,change\r\n";
// The header of the reports written before bad files were told apart, which a
// report may still replace.
constexpr std::string_view EarlierCsvHeader = "path,kind,result,size,stored_digest,computed_digest,reason\r\n";
constexpr std::string_view JsonOpening = "{\"list\": ";
constexpr std::string_view JsonEntries = ", \"entries\": [";

struct TReportRow {
  std::string Path;
  bool IsFolder;
  std::string_view Result;
  std::int64_t Size;  // -1 when unknown
  std::string StoredDigest;
  std::string ComputedDigest;
  std::string Reason;
  std::string_view Change;  // how a bad file came to differ, when that is known
};

std::string_view ResultOf(const TFileNode& record) {
  if (record.CheckCode == ncNew) return "NEW";  // beside the list, not in it
  if (record.IsFile != 1) {
    return record.CheckCode == ncMiss ? "MISSING" : record.CheckCode == ncUnreadable ? "UNREADABLE" : "PRESENT";
  }
  switch (record.CheckCode) {
    case ncGood:
      return "GOOD";
    case ncBad:
      return "BAD";
    case ncMiss:
      return "MISSING";
    case ncUnreadable:
      return "UNREADABLE";
    case ncHashed:
      return "UNCHECKED";  // computed, but the list held no digest to compare it with
    default:
      return "NOT CHECKED";
  }
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

TReportRow RowOf(const TFileTree& tree, const TTreeNode* node, TEntryPaths& paths) {
  const TFileNode& record = node->Data;
  TReportRow row{EscapedName(paths.Of(node), neUtf8Text),
                 record.IsFile != 1,
                 ResultOf(record),
                 -1,
                 {},
                 {},
                 ResultReasonText(tree, node),
                 {}};
  if (row.IsFolder) return row;
  row.Size = record.Size;
  // A file the list held no digest for has the computed one in its place.
  if (record.CheckCode == ncHashed) {
    row.ComputedDigest = record.Digest;
    return row;
  }
  row.StoredDigest = record.Digest;
  if (record.CheckCode == ncGood) {
    row.ComputedDigest = Upper(record.Digest);
  } else if (const TResultDetails* details = tree.ResultDetailsOf(node)) {
    // A digest of another manifest's algorithm is no digest of this column's: the reason holds it.
    bool ownDigest = record.Reason != rrManifestDigest;
    row.ComputedDigest = ownDigest ? details->Computed : Upper(record.Digest);
    row.Change = ChangeKindText(details->Change);
  }
  return row;
}

// RFC 4180: a field with a comma, a quote or a line break is quoted, its quotes doubled.
void AppendCsvField(std::string& text, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    text += field;
    return;
  }
  text += '"';
  for (char c : field) {
    if (c == '"') text += '"';
    text += c;
  }
  text += '"';
}

std::string CsvReport(const std::vector<TReportRow>& rows) {
  std::string text(CsvHeader);
  for (const TReportRow& row : rows) {
    AppendCsvField(text, row.Path);
    text += row.IsFolder ? ",folder," : ",file,";
    text += row.Result;
    text += ',';
    if (row.Size >= 0) text += std::to_string(row.Size);
    text += ',';
    AppendCsvField(text, row.StoredDigest);
    text += ',';
    AppendCsvField(text, row.ComputedDigest);
    text += ',';
    AppendCsvField(text, row.Reason);
    text += ',';
    AppendCsvField(text, row.Change);
    text += "\r\n";
  }
  return text;
}

// A JSON string; the text is UTF-8 already, so only quotes, backslashes and
// control bytes need escapes.
void AppendJsonString(std::string& text, std::string_view value) {
  text += '"';
  for (char c : value) {
    auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20) {
      char escape[7];
      std::snprintf(escape, sizeof escape, "\\u%04X", byte);
      text += escape;
    } else {
      text += c;
    }
  }
  text += '"';
}

void AppendJsonMember(std::string& text, std::string_view name, std::string_view value, bool nullWhenEmpty) {
  text += ", ";
  AppendJsonString(text, name);
  text += ": ";
  if (nullWhenEmpty && value.empty()) {
    text += "null";
  } else {
    AppendJsonString(text, value);
  }
}

std::string JsonReport(const std::vector<TReportRow>& rows, const std::string& listPath, std::string_view algorithm) {
  std::string text(JsonOpening);
  AppendJsonString(text, EscapedName(listPath, neUtf8Text));
  text += ", \"algorithm\": ";
  AppendJsonString(text, algorithm);
  text += JsonEntries;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TReportRow& row = rows[i];
    text += i == 0 ? "\n  {\"path\": " : ",\n  {\"path\": ";
    AppendJsonString(text, row.Path);
    AppendJsonMember(text, "kind", row.IsFolder ? "folder" : "file", false);
    AppendJsonMember(text, "result", row.Result, false);
    text += ", \"size\": ";
    text += row.Size >= 0 ? std::to_string(row.Size) : "null";
    AppendJsonMember(text, "stored_digest", row.StoredDigest, true);
    AppendJsonMember(text, "computed_digest", row.ComputedDigest, true);
    AppendJsonMember(text, "reason", row.Reason, true);
    AppendJsonMember(text, "change", row.Change, true);
    text += '}';
  }
  text += rows.empty() ? "]}\n" : "\n]}\n";
  return text;
}

bool IsSameFile(const std::string& a, const std::string& b) {
  struct stat first, second;
  return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// A report of ours by its first line as the composer writes it: the CSV header,
// or the JSON object's opening up to its list of entries.
bool IsOpenCheckReport(int fd) {
  char start[1 << 16];
  ssize_t got;
  do {
    got = ::pread(fd, start, sizeof start, 0);
  } while (got < 0 && errno == EINTR);
  if (got <= 0) return false;
  std::string_view text(start, static_cast<std::size_t>(got));
  if (text.starts_with(CsvHeader) || text.starts_with(EarlierCsvHeader)) return true;
  std::size_t lineEnd = text.find('\n');
  if (!text.starts_with(JsonOpening) || lineEnd == std::string_view::npos) return false;
  std::string_view line = text.substr(0, lineEnd);
  return line.ends_with(JsonEntries) || line.ends_with(std::string(JsonEntries) + "]}");
}

TListSave RefusedAsTheList(const std::string& reportPath) {
  return {TListSave::lsNameTaken, reportPath, "it is the list that was checked"};
}

}  // namespace

TReportFormat ReportFormatOfName(std::string_view reportPath) {
  constexpr std::string_view Json = ".json";
  bool json = reportPath.size() >= Json.size() &&
              SameTextIgnoringCase(reportPath.substr(reportPath.size() - Json.size()), Json);
  return json ? rfJson : rfCsv;
}

std::string ComposeCheckReport(const TFileTree& checked, const std::string& listPath, std::string_view algorithm,
                               TReportFormat format) {
  std::vector<TReportRow> rows;
  TEntryPaths paths(checked);
  for (const TTreeNode* node = checked.GetFirst(); node; node = checked.GetNext(node)) {
    // New entries are no entries of the list, and the command line reports the same rows.
    if (node->Data.CheckCode == ncNew) continue;
    rows.push_back(RowOf(checked, node, paths));
  }
  return format == rfJson ? JsonReport(rows, listPath, algorithm) : CsvReport(rows);
}

TListSave CheckReportPlace(const std::string& reportPath, const std::string& listPath) {
  if (IsSameFile(reportPath, listPath)) return RefusedAsTheList(reportPath);
  return ReportPlaceOf(reportPath, IsOpenCheckReport);
}

TListSave SaveCheckReport(const std::string& reportPath, const std::string& listPath, std::string_view report) {
  if (IsSameFile(reportPath, listPath)) return RefusedAsTheList(reportPath);
  return SaveReportFile(reportPath, report, IsOpenCheckReport);
}
