#pragma once
// Reading ".foh" body lines by their fixed positions, and the rules a body has
// to keep before any node is made from it.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "hashlist/body_check.h"

struct TFohEntry {
  std::uint8_t IsFile;
  std::uint8_t Depth;
  std::int64_t Size;        // -1 for folders
  std::string_view Digest;  // empty for folders and for files that vanished before their digest
  std::string_view Name;    // everything after the " \" that ends the fixed fields
};

// A line laid out as the writer lays lines out, with a digest text of
// `digestLength` characters; std::nullopt for anything else.
std::optional<TFohEntry> ParseFohLine(std::string_view line, int digestLength);

// Follows a body line by line and keeps its first fault. A body is sound when it
// is one file line (a single-file list), or a folder root at depth 0 followed by
// entries that each stand at most one level below the one before, never below a
// file, and never at the root's level; and when every name but the folder root's
// is a name of its own folder.
class TFohBodyCheck final {
public:
  explicit TFohBodyCheck(int digestLength) : FDigestLength(digestLength) {}

  void Add(std::string_view line);
  TBodyFault Fault() const { return FFault; }

private:
  void Fail(TBodyFault::TKind kind, int line = 0);

  int FDigestLength;
  std::size_t FLines = 0;
  bool FSingleFile = false;
  std::uint8_t FPreviousDepth = 0;
  bool FPreviousIsFile = false;
  TBodyFault FFault;
};
