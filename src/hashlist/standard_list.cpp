/*
 * Reads coreutils and BSD checksum lists in two passes. TakeLine splits each non-blank,
 * non-comment line into a TChecksumLine, trying the untagged form before the tag form, and turns
 * what cannot be read into problems. Only after all lines are in is the algorithm fixed, from
 * `given` or the first kept line; Keep then checks each line against it and makes names relative.
 * ParseStandardList first hands hashdeep and .sfv text to their own readers, and ReadStandardList
 * sends bag folders and manifests to the bag reader.
 */
#include "hashlist/standard_list.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "hashlist/bagit_bag.h"
#include "hashlist/hashdeep_list.h"
#include "hashlist/list_file.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"
#include "hashlist/sfv_list.h"
#include "hashlist/standard_algo.h"

namespace {

// One checksum line taken apart, before the list's algorithm is known.
struct TChecksumLine {
  std::size_t Line;
  std::string Tag;  // empty for an untagged line
  std::string Digest;
  std::string Name;
};

// Counts the leading hexadecimal digits: "ab12 x" gives 4, and "" gives 0.
std::size_t HexRun(std::string_view text) {
  std::size_t n = 0;
  while (n < text.size() && HexDigitValue(text[n]) >= 0) ++n;
  return n;
}

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsTagCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_'; }

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// coreutils writes "\\", "\n" and "\r" for the three bytes a line cannot hold
// as they are; our own digest lines add "\t" and "\xHH" for the bytes a
// terminal must not get as they are.
std::optional<std::string> Unescaped(std::string_view name) {
  std::string plain;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] != '\\') {
      plain += name[i];
      continue;
    }
    // A backslash at the very end escapes nothing, so the whole name is refused rather than kept
    // with a stray backslash.
    if (++i == name.size()) return std::nullopt;
    switch (name[i]) {
      case '\\':
        plain += '\\';
        break;
      case 'n':
        plain += '\n';
        break;
      case 'r':
        plain += '\r';
        break;
      case 't':
        plain += '\t';
        break;
      case 'x': {
        // "\x" needs two digits after it. The i + 2 < size test keeps both reads inside the name,
        // so "\x4" at the end refuses the name, as does "\x4g". "\x7e" adds byte 7*16+14 = 126 and
        // skips both digits.
        int high = i + 2 < name.size() ? HexValue(name[i + 1]) : -1;
        int low = high >= 0 ? HexValue(name[i + 2]) : -1;
        if (low < 0) return std::nullopt;
        plain += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return plain;
}

// "DIGEST  name" or "DIGEST *name"; the marker of binary reading means nothing here.
bool SplitUntagged(std::string_view line, TChecksumLine& parsed) {
  // Only runs of 32, 40, 64 or 128 digits count as a digest. Any other run, including one that
  // continues into the name, makes the line no untagged line.
  std::size_t digits = HexRun(line);
  if (digits != 32 && digits != 40 && digits != 64 && digits != 128) return false;
  // After the digest come one space and then either a second space or '*'. So "<32 digits>  a.txt"
  // and "<32 digits> *a.txt" both give the name "a.txt", while a single space fails.
  if (line.size() < digits + 2 || line[digits] != ' ' || (line[digits + 1] != ' ' && line[digits + 1] != '*'))
    return false;
  parsed.Digest = line.substr(0, digits);
  parsed.Name = line.substr(digits + 2);
  return true;
}

// "TAG (name) = DIGEST"; rhash pads the tag with spaces. The name may itself
// hold ") = ", so the digest is what follows the last one.
bool SplitTagged(std::string_view line, TChecksumLine& parsed) {
  std::size_t tagEnd = 0;
  while (tagEnd < line.size() && IsTagCharacter(line[tagEnd])) ++tagEnd;
  std::size_t open = tagEnd;
  while (open < line.size() && line[open] == ' ') ++open;
  // The tag needs at least one character and at least one space before "(", so "SHA256(x) = ..."
  // is refused.
  if (tagEnd == 0 || open == tagEnd || open == line.size() || line[open] != '(') return false;
  std::string_view rest = line.substr(open + 1);
  // rfind keeps a name that holds ") = " whole. In "MD5 (a) = b) = 0f" the digest is "0f" and the
  // name is "a) = b".
  std::size_t close = rest.rfind(") = ");
  if (close == std::string_view::npos) return false;
  std::string_view digest = rest.substr(close + 4);
  // The digest must be all hexadecimal up to the line's end. Its length is checked later, in Keep,
  // against the list's algorithm.
  if (digest.empty() || HexRun(digest) != digest.size()) return false;
  parsed.Tag = line.substr(0, tagEnd);
  parsed.Name = rest.substr(0, close);
  parsed.Digest = digest;
  return true;
}

class TStandardParser final {
 public:
  TStandardParser(std::string_view fileName, TListAlgo given) : FFileName(fileName) { FList.Algo = given; }

  TStandardList Parse(std::string_view text);

 private:
  void TakeLine(std::size_t number, std::string_view line);
  void Problem(std::size_t line, TStandardLineProblem::TKind kind, std::string text) {
    FList.Problems.push_back({line, kind, std::move(text)});
  }
  TListAlgo AlgoOfFirst(const TChecksumLine& line) const;
  void Keep(TChecksumLine& line);

  std::string_view FFileName;
  TStandardList FList;
  // Lines that passed TakeLine, held back until the algorithm is known, since only the first of
  // them decides it.
  std::vector<TChecksumLine> FLines;
};

TStandardList TStandardParser::Parse(std::string_view text) {
  std::size_t number = 0;
  while (!text.empty()) {
    std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    // A list that passed through Windows: coreutils drops the CR too, and
    // writes a name's own CR escaped.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    TakeLine(++number, line);
  }
  if (!FLines.empty()) {
    // The first kept line decides; a throw from AlgoOfFirst ends the parse with no list.
    if (FList.Algo == laUnknown) FList.Algo = AlgoOfFirst(FLines.front());
    for (TChecksumLine& line : FLines) Keep(line);
  }
  // TakeLine and Keep add problems in two separate passes, so a stable sort by line number puts
  // them back in file order.
  std::ranges::stable_sort(FList.Problems, {}, &TStandardLineProblem::Line);
  if (FList.Entries.empty()) {
    for (const TStandardLineProblem& p : FList.Problems) {
      if (p.Kind == TStandardLineProblem::Unchecked)
        throw TStandardListError("no line can be checked; line " + std::to_string(p.Line) + ": " + p.Text);
    }
    throw TStandardListError("no properly formatted checksum line found");
  }
  return std::move(FList);
}

void TStandardParser::TakeLine(std::size_t number, std::string_view line) {
  std::size_t start = line.find_first_not_of(" \t");
  // Leading spaces and tabs are skipped. A line whose first other character is '#' is a comment,
  // and a blank line is passed over without a problem.
  if (start == std::string_view::npos || line[start] == '#') return;
  line.remove_prefix(start);
  // An editor's byte order mark hides the line from a reader that does not look
  // for it; the file it names is then not checked, which is no good result.
  bool marked = line.starts_with(ByteOrderMark);
  if (marked) line.remove_prefix(ByteOrderMark.size());
  // A leading backslash marks a coreutils escaped name. It is removed before splitting so that the
  // digest or tag starts the line again; the name is unescaped only after the split succeeds.
  bool escaped = !line.empty() && line.front() == '\\';
  if (escaped) line.remove_prefix(1);
  TChecksumLine parsed{number, {}, {}, {}};
  if (!SplitUntagged(line, parsed) && !SplitTagged(line, parsed)) {
    return Problem(number, TStandardLineProblem::Malformed, "improperly formatted checksum line");
  }
  // A marked line is reported as Unchecked only once it parses as a checksum line; a marked line
  // that does not parse is Malformed.
  if (marked) return Problem(number, TStandardLineProblem::Unchecked, "not checked: a byte order mark stands before it");
  if (escaped) {
    std::optional<std::string> plain = Unescaped(parsed.Name);
    if (!plain)
      return Problem(number, TStandardLineProblem::Malformed, "improperly formatted: unknown escape in the file name");
    parsed.Name = std::move(*plain);
  }
  if (parsed.Name.empty())
    return Problem(number, TStandardLineProblem::Malformed, "improperly formatted: no file name");
  // The NUL may come from a "\x00" escape or stand in the text itself; either way the line is not
  // checked.
  if (parsed.Name.find('\0') != std::string::npos)
    return Problem(number, TStandardLineProblem::Unchecked, "not checked: a NUL byte in the file name");
  // Unknown tags are refused here, before the algorithm is fixed, so every line in FLines has a
  // tag that StandardAlgoOfTag knows.
  if (!parsed.Tag.empty() && StandardAlgoOfTag(parsed.Tag) == laUnknown) {
    return Problem(number, TStandardLineProblem::Unchecked,
                   "not checked: '" + parsed.Tag + "' is no algorithm this program has");
  }
  FLines.push_back(std::move(parsed));
}

TListAlgo TStandardParser::AlgoOfFirst(const TChecksumLine& line) const {
  if (!line.Tag.empty()) return StandardAlgoOfTag(line.Tag);
  int length = static_cast<int>(line.Digest.size());
  TListAlgo named = StandardAlgoOfFileName(FFileName);
  // The file name decides only when its algorithm has this digest length: "list.sha1" with
  // 40-digit digests gives SHA-1, but with 64-digit digests falls through to the length.
  if (named != laUnknown && DigestTextLength(named) == length) return named;
  std::vector<TListAlgo> candidates = UntaggedAlgosOfLength(length);
  // A single candidate decides. With several, the throw lists their tags joined by " or ", such as
  // "SHA1 or RMD160" for 40 digits, and suggests a list name made from the first candidate's tag
  // in small letters, "list.sha1".
  if (candidates.size() == 1) return candidates.front();
  std::string names;
  for (TListAlgo code : candidates) {
    names += (names.empty() ? "" : " or ") + std::string(StandardTagOf(code));
  }
  throw TStandardAlgoUnknown("line " + std::to_string(line.Line) + ": a digest of " + std::to_string(length) +
                             " hexadecimal digits may be " + names +
                             "; give the algorithm with -a, or name the list after it (such as list." +
                             LowerText(StandardTagOf(candidates.front())) + ")",
                             candidates);
}

void TStandardParser::Keep(TChecksumLine& line) {
  std::string_view listTag = StandardTagOf(FList.Algo);
  // Every kept line is held to the list's algorithm, whether that came from `given` or from the
  // first line. A tag of another algorithm, or a digest of another length, makes only that line
  // Unchecked.
  if (!line.Tag.empty() && StandardAlgoOfTag(line.Tag) != FList.Algo) {
    return Problem(line.Line, TStandardLineProblem::Unchecked,
                   "not checked: a " + line.Tag + " line in a " + std::string(listTag) + " list");
  }
  if (static_cast<int>(line.Digest.size()) != DigestTextLength(FList.Algo)) {
    return Problem(line.Line, TStandardLineProblem::Unchecked,
                   "not checked: a digest of " + std::to_string(line.Digest.size()) + " hexadecimal digits in a " +
                       std::string(listTag) + " list");
  }
  std::string why;
  // An absolute, climbing or empty name comes back empty with `why` set, and that text becomes the
  // problem as it stands.
  std::string name = RelativeListedName(line.Name, why);
  if (name.empty()) return Problem(line.Line, TStandardLineProblem::Unchecked, why);
  // Stored in capitals, as TStandardEntry keeps digests: "ab12" becomes "AB12".
  FList.Entries.push_back({line.Line, std::move(name), UpperText(line.Digest)});
}

}  // namespace

bool IsTaggedChecksumLine(std::string_view line) {
  TChecksumLine parsed;
  // A well-formed tag line whose tag names no known algorithm gives false.
  return SplitTagged(line, parsed) && StandardAlgoOfTag(parsed.Tag) != laUnknown;
}

TStandardList ParseStandardList(std::string_view text, std::string_view fileName, TListAlgo given) {
  // Hashdeep text and .sfv lists go to their own readers; only what neither of them claims reaches
  // the coreutils and BSD parser.
  if (IsHashdeepText(text)) return ParseHashdeepList(text, given);
  if (IsSfvText(text, fileName)) return ParseSfvList(text, given);
  return TStandardParser(fileName, given).Parse(text);
}

TStandardList ReadStandardList(const std::string& path, TListAlgo given) {
  // A bag given as its folder is read with no manifest named. A manifest that BagOfManifest places
  // in a bag is read as that bag, with the manifest's file name passed along.
  if (IsBagFolder(path)) return ReadBag(path, {}, given);
  if (std::optional<std::string> bag = BagOfManifest(path)) return ReadBag(*bag, LastPathName(path), given);
  TListText text = ReadListFile(path);
  return ParseStandardList(text.View(), LastPathName(path), given);
}

std::string StandardListFolder(const TStandardList& list, const std::string& listPath) {
  return list.Base.empty() ? ListFolderOf(listPath) : list.Base;
}

std::string RelativeListedName(std::string_view name, std::string& why) {
  // A leading '/' refuses the name before any of its parts are looked at.
  if (name.starts_with('/')) {
    why = "refused: the file name is absolute; names are relative to the list's folder";
    return {};
  }
  std::string relative;
  while (!name.empty()) {
    std::size_t slash = name.find('/');
    std::string_view part = name.substr(0, slash);
    name.remove_prefix(slash == std::string_view::npos ? name.size() : slash + 1);
    // Empty parts, from "//" or a trailing '/', and "." parts are dropped, so "./a//b/" becomes
    // "a/b".
    if (part.empty() || part == ".") continue;
    // ".." refuses the whole name even where an earlier part would cancel it, so "a/../b" is
    // refused too.
    if (part == "..") {
      why = "refused: the file name climbs out of the list's folder";
      return {};
    }
    if (!relative.empty()) relative += '/';
    relative += part;
  }
  // A name made only of "." and "/" parts, such as "./", ends up empty and gets its own reason.
  // `why` is left untouched when the result is not empty.
  if (relative.empty()) why = "refused: the file name names the list's folder itself";
  return relative;
}
