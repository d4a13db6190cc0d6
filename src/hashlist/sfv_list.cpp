/*
 * Recognises and reads .sfv lists line by line, cutting at LF and dropping a CR before it.
 * SplitSfvLine is the one line rule that both the recognition test and the parser use. Accepted
 * lines go to a TFullOrRelativeNames, which is finished once after the last line; lines it cannot
 * take, and lines that do not split, become problems in the list.
 */
#include "hashlist/sfv_list.h"


#include "hashlist/full_names.h"
#include "hashlist/list_text.h"

namespace {

constexpr std::size_t CrcDigits = 8;

bool IsComment(std::string_view line) { return line.starts_with(';'); }

std::string_view WithoutLineEnd(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// "name CRC": the name, which may hold spaces, and the checksum after the last one.
bool SplitSfvLine(std::string_view line, std::string_view& name, std::string_view& crc) {
  // The name ends at the last space or tab, so "my file.bin 0123ABCD" gives name "my file.bin" and
  // crc "0123ABCD". A last field of any width other than eight fails before its digits are looked
  // at. Blanks before the CRC are trimmed from the name; when nothing else precedes them, the name
  // comes out empty and the line fails.
  std::size_t space = line.find_last_of(" \t");
  if (space == std::string_view::npos || line.size() - space - 1 != CrcDigits) return false;
  crc = line.substr(space + 1);
  name = line.substr(0, line.find_last_not_of(" \t", space) + 1);
  return IsHexText(crc) && !name.empty() && name.find_first_not_of(" \t") != std::string_view::npos;
}

}  // namespace

bool IsSfvText(std::string_view text, std::string_view fileName) {
  // A name ending in ".sfv", in any case, decides on its own, but only when it is longer than
  // those four characters.
  if (fileName.size() > 4 && SameTextIgnoringCase(fileName.substr(fileName.size() - 4), ".sfv")) return true;
  bool commented = false;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    if (lf == std::string_view::npos) return false;  // a line cut by the head's end tells nothing
    std::string_view line = WithoutLineEnd(text.substr(0, lf));
    text.remove_prefix(lf + 1);
    if (line.empty()) continue;
    if (IsComment(line)) {
      commented = true;
      continue;
    }
    std::string_view name, crc;
    // The first line that is neither blank nor a comment decides, and it must come after at least
    // one comment line.
    return commented && SplitSfvLine(line, name, crc);
  }
  return false;
}

TStandardList ParseSfvList(std::string_view text, TListAlgo given) {
  if (given != laUnknown && given != laCRC32) throw TStandardListError("an .sfv list holds CRC-32 checksums only");
  TStandardList list;
  list.Algo = laCRC32;
  TFullOrRelativeNames names(list);
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = WithoutLineEnd(text.substr(0, lf));
    // A last line without an LF takes the rest of the text, and the loop ends.
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    ++number;
    if (line.find_first_not_of(" \t") == std::string_view::npos || IsComment(line)) continue;
    std::string_view name, crc;
    if (!SplitSfvLine(line, name, crc)) {
      list.Problems.push_back({number, TStandardLineProblem::Malformed, "improperly formatted .sfv line"});
      continue;
    }
    names.Add(number, name, UpperText(crc));
  }
  names.Finish();
  // With no entry, the first Unchecked problem is thrown with its line number; the general message
  // is used only when every problem is Malformed or there are none.
  if (list.Entries.empty()) {
    for (const TStandardLineProblem& p : list.Problems) {
      if (p.Kind == TStandardLineProblem::Unchecked)
        throw TStandardListError("no line can be checked; line " + std::to_string(p.Line) + ": " + p.Text);
    }
    throw TStandardListError("no properly formatted .sfv line found");
  }
  return list;
}

// The CRC is put in capitals whatever case it comes in; the name is written as it stands,
// unescaped.
std::string SfvLine(const std::string& crc, const std::string& name) { return name + " " + UpperText(crc); }
