#pragma once
// Reading legacy ".hsh" body lines, and the rules a body has to keep before any
// node is made from it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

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

// Follows a body line by line and keeps its first fault: the first line must be
// a folder line, and every line must read as a folder below the list's folder or
// as a file of that folder.
class THshBodyCheck final {
public:
  explicit THshBodyCheck(int digestLength) : FDigestLength(digestLength) {}

  void Add(std::string_view line);
  TBodyFault Fault() const { return FFault; }

private:
  int FDigestLength;
  std::size_t FLines = 0;
  std::size_t FFirstLength = 0;
  TBodyFault FFault;
};
