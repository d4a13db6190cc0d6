#pragma once
// A ".foh" or ".hsh" list handed on as a checksum list that coreutils' tools
// (sha256sum -c and its siblings) or BSD-style tools can check: one line per
// file, named relative to the list's folder.

#include <iosfwd>
#include <string>
#include <vector>

#include "hashlist/list_algo.h"

class TMessageBox;

enum class TStandardFormat {
  Sum,  // "digest  name", as sha256sum writes it
  Bsd,       // "SHA256 (name) = digest", as sha256sum --tag writes it
  Hashdeep,  // "size,digest,/full/name" under hashdeep's header, as hashdeep writes it
  BagIt,     // "digest  data/name", a BagIt payload manifest of the list's folder as a bag's data/
};

struct TExportResult {
  TListAlgo Algo = laUnknown;  // laUnknown when the list was refused
  int Written = 0;
  // Files the list recorded as unreadable: they have no digest to hand on.
  std::vector<std::string> LeftOut;
  // For hashdeep's form, which needs every file's size: files of a list that
  // holds no sizes (".hsh") that are gone from the disk.
  std::vector<std::string> SizeUnknown;
  // Folders the list holds nothing in, with a trailing "/" ("./" for the list's
  // own folder): empty, or unreadable, when the list was made; the list cannot
  // tell which, and a checksum list names files only.
  std::vector<std::string> EmptyFolders;
};

// Reads the hash list at `listPath` without looking at the files it names and
// writes its files to `out` (hashdeep's form alone asks the disk for the sizes
// a ".hsh" list does not hold). A refused list is told through `messages` as the
// window would tell it, and nothing is written. A list that cannot be read
// throws TListFileError.
TExportResult ExportHashList(const std::string& listPath, TStandardFormat format, std::ostream& out,
                             TMessageBox& messages);

// One line of a checksum list. A name holding a backslash, a line feed or a
// carriage return is written in coreutils' escaped form: the line starts with
// a backslash and those bytes become "\\", "\n" and "\r".
std::string StandardListLine(TStandardFormat format, TListAlgo algo, const std::string& digest,
                             const std::string& name);
