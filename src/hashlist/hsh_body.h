#pragma once
// Reading legacy ".hsh" body lines, and the rules a body has to keep before any
// node is made from it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hashlist/body_check.h"

inline constexpr char HshFolderMark = '$';

struct THshFile {
  std::string_view Digest;
  std::string_view Name;
};

// A file line: the digest text, " *" and the name; std::nullopt for anything else.
std::optional<THshFile> ParseHshFileLine(std::string_view line, int digestLength);

// A later folder line's path below the list's folder, from the text after as many
// characters as the first folder line has: "\" becomes "/", and an empty tail is
// the list's folder itself. std::nullopt for a tail that is not a path below it.
std::optional<std::string> HshFolderTail(std::string_view tail);

struct THshEntry {
  bool IsFolder;
  std::string_view Digest;  // files only
  std::string_view Text;    // a file's name, or a later folder's tail as the line has it
};

// Takes a body line by line, keeping its entries and its first fault, so that
// nodes are made only from a body known to be sound: the first line must be a
// folder line, and every line must read as a folder below the list's folder or
// as a file of that folder.
class THshBody final {
 public:
  // `expectedLines` only sizes the entry table.
  THshBody(int digestLength, std::size_t expectedLines);

  void Add(std::string_view line);
  TBodyFault Fault() const { return FFault; }
  // The entries up to the first fault; they point into the list's text.
  const std::vector<THshEntry>& Entries() const { return FEntries; }

 private:
  int FDigestLength;
  std::size_t FFirstLength = 0;
  std::vector<THshEntry> FEntries;
  TBodyFault FFault;
};
