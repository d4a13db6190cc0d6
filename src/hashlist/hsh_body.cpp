/*
 * Checks legacy .hsh body lines one at a time before any node is made. Add sorts each line into a
 * folder entry, when it starts with '$', or a file entry read by ParseHshFileLine. On the first
 * line that fits neither, it records bfCorrupted and ignores every later line. Folder tails must
 * pass HshFolderTail, which rejects a path that does not start with "/", holds a NUL or has a ".."
 * part.
 */
#include "hashlist/hsh_body.h"

#include <algorithm>

#include "hashlist/list_algo.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"

namespace {

constexpr std::string_view HshNameMark = " *";

}  // namespace

std::optional<THshFile> ParseHshFileLine(std::string_view line, int digestLength) {
  auto length = static_cast<std::size_t>(digestLength);
  // The length check comes first because substr throws when its start lies past the end of the
  // line.
  if (line.size() < length + HshNameMark.size()) return std::nullopt;
  THshFile file{line.substr(0, length), line.substr(length + HshNameMark.size())};
  if (line.substr(length, HshNameMark.size()) != HshNameMark) return std::nullopt;
  if (!IsStoredDigestText(file.Digest, digestLength) || !IsListableName(file.Name)) return std::nullopt;
  return file;
}

std::optional<std::string> HshFolderTail(std::string_view tail) {
  std::string path(tail);
  // Windows takes either delimiter; here both become "/".
  std::replace(path.begin(), path.end(), '\\', '/');
  if (path.empty()) return path;
  if (path.front() != '/' || path.find('\0') != std::string::npos) return std::nullopt;
  // Checks every "/"-separated part, including an empty last one; "/a/../b" is rejected at its
  // ".." part.
  for (std::size_t start = 1; start <= path.size();) {
    std::size_t end = std::min(path.find('/', start), path.size());
    if (std::string_view(path).substr(start, end - start) == "..") return std::nullopt;
    start = end + 1;
  }
  return path;
}

THshBody::THshBody(int digestLength, std::size_t expectedLines) : FDigestLength(digestLength) {
  FEntries.reserve(expectedLines);
}

void THshBody::Add(std::string_view line) {
  if (FFault) return;
  bool first = FEntries.empty();
  if (line.starts_with(HshFolderMark)) {
    // Later folders are known by what follows the first folder's text.
    if (first) FFirstLength = line.size();
    std::string_view tail = first ? std::string_view() : TextFrom(line, FFirstLength);
    if (!HshFolderTail(tail)) {
      FFault = {TBodyFault::bfCorrupted, 0};
      return;
    }
    FEntries.push_back({true, {}, tail});
    return;
  }
  // A file needs a folder line above it to have a path at all.
  auto file = first ? std::nullopt : ParseHshFileLine(line, FDigestLength);
  if (!file) {
    FFault = {TBodyFault::bfCorrupted, 0};
    return;
  }
  FEntries.push_back({false, file->Digest, file->Name});
}
