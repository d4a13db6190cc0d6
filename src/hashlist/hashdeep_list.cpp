/*
 * Reads and writes hashdeep audit files. ParseHashdeepList cuts the text into lines, skips the
 * first line, empty lines and "##" comments, and lets LayoutOf pick the digest column from the
 * columns line. It then checks each row's digest length and hex text before handing the name and
 * the upper-cased digest to TFullOrRelativeNames, which fills the list. A bad row goes into
 * Problems with its line number and does not stop the read. HashdeepHeader and HashdeepRow write
 * the same layout with one digest column, named from the same Columns table the reader uses.
 */
#include "hashlist/hashdeep_list.h"

#include <array>
#include <optional>
#include <vector>

#include "hashlist/full_names.h"
#include "hashlist/list_text.h"
#include "hashlist/standard_algo.h"

namespace {

constexpr std::string_view FileHeader = "%%%% HASHDEEP-1.0";
constexpr std::string_view ColumnsHeader = "%%%% ";

struct THashdeepColumn {
  std::string_view Name;
  TListAlgo Code;
};

// The digests hashdeep computes that this program has too; it also knows Tiger.
constexpr std::array<THashdeepColumn, 4> Columns{{
    {"md5", laMD5},
    {"sha1", laSHA1},
    {"sha256", laSHA256},
    {"whirlpool", laWhirlpool},
}};

// The columns line: which column holds the chosen digest, and how many come before the name.
struct TLayout {
  TListAlgo Algo = laUnknown;
  std::size_t DigestColumn = 0;
  std::size_t NameColumn = 0;
};

TLayout LayoutOf(std::string_view columns, TListAlgo given) {
  std::vector<std::string_view> names = SplitText(columns, ',');
  // The columns line must open with "size", end with "filename" and have at least one column
  // between them; "size,md5,sha256,filename" gives NameColumn 3.
  if (names.size() < 3 || names.front() != "size" || names.back() != "filename")
    throw TStandardListError("the columns line names no size, digest and filename columns");
  TLayout layout;
  layout.NameColumn = names.size() - 1;
  std::string known;
  for (std::size_t column = 1; column < layout.NameColumn; ++column) {
    TListAlgo code = StandardAlgoOfTag(names[column]);
    // A column that maps to no code, or to a code absent from Columns, is passed over and is not
    // named in the error text.
    if (code == laUnknown || HashdeepColumnOf(code).empty()) continue;
    known += (known.empty() ? "" : ", ") + std::string(names[column]);
    // When no algorithm is given the first usable column wins, otherwise only the column of
    // `given` does: for "size,md5,sha256,filename", laSHA256 gives DigestColumn 2 and laUnknown
    // gives md5 at column 1.
    if (layout.Algo == laUnknown && (given == laUnknown || given == code)) {
      layout.Algo = code;
      layout.DigestColumn = column;
    }
  }
  if (layout.Algo == laUnknown) {
    throw TStandardListError(known.empty() ? "it holds no digest this program has"
                                           : "it holds no " + std::string(StandardTagOf(given)) +
                                                 " digests, only " + known);
  }
  return layout;
}

}  // namespace

bool IsHashdeepText(std::string_view text) {
  if (!text.starts_with(FileHeader)) return false;
  text.remove_prefix(FileHeader.size());
  return text.empty() || text.front() == '\n' || text.front() == '\r';
}

TStandardList ParseHashdeepList(std::string_view text, TListAlgo given) {
  TStandardList list;
  std::optional<TLayout> layout;
  TFullOrRelativeNames names(list);
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    // With no line break left, the rest is the last line and the text becomes empty, which ends
    // the loop.
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++number;
    if (number == 1 || line.empty() || line.starts_with("##")) continue;
    if (!layout) {
      // The first line that is neither empty nor a comment has to be the columns line.
      if (!line.starts_with(ColumnsHeader)) throw TStandardListError("the columns line is missing after the first line");
      layout = LayoutOf(line.substr(ColumnsHeader.size()), given);
      list.Algo = layout->Algo;
      continue;
    }
    std::vector<std::string_view> fields = SplitText(line, ',');
    // A row needs at least NameColumn + 1 fields to have both a digest and a name.
    if (fields.size() <= layout->NameColumn) {
      list.Problems.push_back({number, TStandardLineProblem::Malformed, "improperly formatted row"});
      continue;
    }
    // The name is everything after the digests, commas and all.
    std::size_t nameAt = 0;
    // Each field before the name adds its length plus one for its comma: for "12,abc,my,file" with
    // NameColumn 2, nameAt is 3 + 4 = 7, so the name is "my,file".
    for (std::size_t column = 0; column < layout->NameColumn; ++column) nameAt += fields[column].size() + 1;
    std::string_view name = line.substr(nameAt);
    std::string_view digest = fields[layout->DigestColumn];
    if (static_cast<int>(digest.size()) != DigestTextLength(list.Algo) || !IsHexText(digest) || name.empty()) {
      list.Problems.push_back({number, TStandardLineProblem::Malformed, "improperly formatted row"});
      continue;
    }
    names.Add(number, name, UpperText(digest));
  }
  // A file holding only the first line and comments never reaches a columns line and is rejected
  // here.
  if (!layout) throw TStandardListError("the columns line is missing after the first line");
  names.Finish();
  // When no row reached Entries the whole list is an error, not an empty result.
  if (list.Entries.empty()) throw TStandardListError("no row can be checked");
  return list;
}

std::string_view HashdeepColumnOf(TListAlgo code) {
  for (const THashdeepColumn& column : Columns) {
    if (column.Code == code) return column.Name;
  }
  // Empty for any code absent from Columns, such as laTiger or laCRC32.
  return {};
}

std::string HashdeepHeader(TListAlgo code, std::string_view invokedFrom) {
  std::string header(FileHeader);
  header += "\n";
  header += ColumnsHeader;
  header += "size," + std::string(HashdeepColumnOf(code)) + ",filename\n";
  header += "## Invoked from: " + std::string(invokedFrom) + "\n";
  header += "## \n";
  return header;
}

std::string HashdeepRow(std::int64_t size, const std::string& digest, const std::string& name) {
  // Digests are written in small letters; the reader upper-cases them, so a written row reads back
  // equal.
  return std::to_string(size) + "," + LowerText(digest) + "," + name;
}
