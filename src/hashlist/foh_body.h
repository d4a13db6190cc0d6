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

// Takes a body line by line, keeping its first fault, so that nodes are made
// only from a body known to be sound. Only the entry before is kept: nodes are
// made from the lines again, so the entries of a large list never all stand in
// memory beside its text and its tree. A body is sound when it is one file line (a single-file list), or a
// folder root at depth 0 followed by entries that each stand at most one level
// below the one before, never below a file, and never at the root's level; and
// when every name but the folder root's is a name of its own folder.
class TFohBody final {
 public:
  explicit TFohBody(int digestLength) : FDigestLength(digestLength) {}

  void Add(std::string_view line);
  TBodyFault Fault() const { return FFault; }
  // A single-file list: its one line is a file.
  bool IsSingleFile() const { return FSingleFile; }

 private:
  void Fail(TBodyFault::TKind kind, int line = 0);

  int FDigestLength;
  bool FSingleFile = false;
  std::optional<TFohEntry> FLast;  // the entry before the next line
  TBodyFault FFault;
};
