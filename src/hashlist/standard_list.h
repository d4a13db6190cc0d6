#pragma once
// Reading the checksum lists that the world's tools write: coreutils' lines
// ("DIGEST  name", "DIGEST *name") and BSD tag lines ("SHA256 (name) = DIGEST"),
// each in the backslash-escaped form coreutils writes for names that hold a
// backslash, a line break or a carriage return; "#" comments and blank lines.
//
// Names are relative to the folder that holds the list and may not leave it.
// Lines that cannot be read are kept as problems with their line numbers, so a
// caller can report them all and check every other line.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "hashlist/list_algo.h"

struct TStandardEntry {
  std::size_t Line;    // 1-based
  std::string Name;    // relative, "/" between its parts, no "." or empty parts
  std::string Digest;  // upper-case hexadecimal
};

struct TStandardLineProblem {
  enum TKind {
    Malformed,  // not a checksum line at all
    Unchecked,  // a checksum line whose file cannot be checked: see Text
  };
  std::size_t Line;
  TKind Kind;
  std::string Text;  // what is wrong, without the line number
};

// A digest that one of a bag's other payload manifests holds for a file of its
// payload, by that manifest's algorithm: the check verifies it after the list's own.
struct TManifestDigest {
  std::string Manifest;  // "manifest-md5.txt"
  TListAlgo Algo;
  std::string Name;    // as the list's entries name files
  std::string Digest;  // upper-case hexadecimal
};

struct TStandardList {
  TListAlgo Algo = laUnknown;
  // The folder the names are relative to when it is not the list's own: "/"
  // for a list of absolute names, the bag's folder for a bag.
  std::string Base;
  std::vector<TStandardEntry> Entries;
  std::vector<TStandardLineProblem> Problems;
  // A bag's payload manifests of other algorithms than Algo; empty for any other list.
  std::vector<TManifestDigest> OtherManifests;
};

// A list that holds no checksum line that can be checked.
class TStandardListError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A list whose untagged digests more than one algorithm may have made, with a
// name that names none of them: whoever reads it may ask which one.
class TStandardAlgoUnknown final : public TStandardListError {
 public:
  TStandardAlgoUnknown(const std::string& what, std::vector<TListAlgo> candidates)
      : TStandardListError(what), Candidates(std::move(candidates)) {}

  // The algorithms whose digests have the list's length, likeliest first.
  std::vector<TListAlgo> Candidates;
};

// True when `line` is a BSD tag line of an algorithm this program has.
bool IsTaggedChecksumLine(std::string_view line);

// Reads `text`, a list named `fileName`. The algorithm is `given` when that
// is not laUnknown; otherwise the first checksum line decides: a tag names it,
// and an untagged digest's length does where only one common algorithm has
// that length, else the file name's extension must name one of them. Lines
// of another algorithm become problems. Throws TStandardListError, or
// TStandardAlgoUnknown when the algorithm cannot be told.
TStandardList ParseStandardList(std::string_view text, std::string_view fileName, TListAlgo given);

// The same for the file at `path`, whatever form of checksum list it holds:
// coreutils' and BSD's, hashdeep's audit files, .sfv lists, and BagIt bags,
// given as the bag's folder or one of its manifests. A file that cannot be
// read throws TListFileError.
TStandardList ReadStandardList(const std::string& path, TListAlgo given);

// The folder the names of `list`, read from `listPath`, are relative to.
std::string StandardListFolder(const TStandardList& list, const std::string& listPath);

// A name as a standard list holds it, made relative and checked: "./" parts
// and repeated "/" go; an empty, absolute or climbing name gives an empty
// result and `why` says what is wrong.
std::string RelativeListedName(std::string_view name, std::string& why);
