#include "hashlist/foh_body.h"

#include "hashlist/foh_format.h"
#include "hashlist/list_algo.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"

namespace {

bool HasMarkAt(std::string_view line, std::size_t at) {
  return line.size() >= at + FohNameMark.size() && line.substr(at, FohNameMark.size()) == FohNameMark;
}

}  // namespace

std::optional<TFohEntry> ParseFohLine(std::string_view line, int digestLength) {
  if (line.size() < FohSizeAt) return std::nullopt;
  char kind = line[0];
  if (kind != FohFolderKind && kind != FohFileKind) return std::nullopt;
  auto depth = ParseHexByte(line.substr(FohDepthAt, FohDepthDigits));
  if (!depth) return std::nullopt;
  TFohEntry entry{static_cast<std::uint8_t>(kind == FohFileKind), *depth, -1, {}, {}};
  std::size_t markAt = FohSizeAt;
  if (entry.IsFile) {
    if (line.size() < FohDigestAt) return std::nullopt;
    auto size = ParseHex64(line.substr(FohSizeAt, FohSizeDigits));
    if (!size) return std::nullopt;
    entry.Size = *size;
    markAt = FohDigestAt;
    // A digest text never begins with a space, so a mark here means there is none.
    if (!HasMarkAt(line, markAt)) {
      entry.Digest = TextFrom(line, FohDigestAt).substr(0, static_cast<std::size_t>(digestLength));
      if (!IsStoredDigestText(entry.Digest, digestLength)) return std::nullopt;
      markAt += entry.Digest.size();
    }
  }
  if (!HasMarkAt(line, markAt)) return std::nullopt;
  entry.Name = line.substr(markAt + FohNameMark.size());
  return entry;
}

void TFohBody::Fail(TBodyFault::TKind kind, int line) { FFault = {kind, line}; }

void TFohBody::Add(std::string_view line) {
  if (FFault) return;
  bool first = !FLast;
  if (first) {
    FSingleFile = line.starts_with(FohFileKind);
    if (!FSingleFile && !line.starts_with(FohFolderKind)) return Fail(TBodyFault::bfAssertion, 907);
  } else if (FSingleFile) {
    return Fail(TBodyFault::bfAssertion, 877);
  }
  auto entry = ParseFohLine(line, FDigestLength);
  if (!entry) return Fail(TBodyFault::bfCorrupted);
  // The root stands at depth 0; anything else would have climbed from nowhere.
  int deepestAllowed = first ? 0 : FLast->Depth + 1;
  if (entry->Depth > deepestAllowed) return Fail(TBodyFault::bfAssertion, 925);
  if (!first) {
    // A second root would stand outside the list's folder, and a file holds nothing.
    if (entry->Depth == 0) return Fail(TBodyFault::bfCorrupted);
    if (FLast->IsFile && entry->Depth > FLast->Depth) return Fail(TBodyFault::bfCorrupted);
  }
  // A folder list's root takes the list's folder as its name; every other name is used.
  bool nameUsed = !first || FSingleFile;
  if (nameUsed && !IsListableName(entry->Name)) return Fail(TBodyFault::bfCorrupted);
  FLast = entry;
}
