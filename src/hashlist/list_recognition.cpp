#include "hashlist/list_recognition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "hashlist/foh_format.h"
#include "hashlist/list_ident.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_text.h"

namespace {

struct TListKind {
  std::string_view Extension;
  off_t ShortestList;  // header and one body line of the smallest list
  std::string_view (*Ident)();
};

constexpr TListKind Kinds[] = {
    {".hsh", 468, HshIdentLine},
    {".foh", 254, FohIdentLine},
};

// The text from the file name's last "." on, so "photos.old.foh" counts as ".foh".
const TListKind* KindOfName(std::string_view path) {
  std::string_view name = LastPathName(path);
  std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return nullptr;
  for (const TListKind& kind : Kinds) {
    if (SameTextIgnoringCase(name.substr(dot), kind.Extension)) return &kind;
  }
  return nullptr;
}

bool HoldsIdent(int fd, const TListKind& kind) {
  struct stat attributes;
  if (::fstat(fd, &attributes) != 0 || !S_ISREG(attributes.st_mode)) return false;
  if (attributes.st_size < kind.ShortestList) return false;
  std::string_view ident = kind.Ident();
  char found[64];
  static_assert(sizeof found >= 48);
  ssize_t got;
  do {
    got = ::pread(fd, found, ident.size(), static_cast<off_t>(IdentOffset));
  } while (got < 0 && errno == EINTR);
  // Fewer bytes than the size promised: the file shrank meanwhile, so it is no list now.
  if (got != static_cast<ssize_t>(ident.size())) return false;
  return SameTextIgnoringCase(std::string_view(found, ident.size()), ident);
}

// Up to `limit` bytes from the file's start; false when a read fails.
bool ReadStart(int fd, std::size_t limit, std::string& bytes) {
  bytes.resize(limit);
  std::size_t got = 0;
  while (got < limit) {
    ssize_t now = ::pread(fd, bytes.data() + got, limit - got, static_cast<off_t>(got));
    if (now < 0 && errno == EINTR) continue;
    if (now < 0) return false;
    if (now == 0) break;
    got += static_cast<std::size_t>(now);
  }
  bytes.resize(got);
  return true;
}

// The root's line: its kind, a depth of 0 and, after the name mark, its name.
std::optional<TListRoot> RootOfLine(std::string_view line, TListRoot::TWritten written) {
  if (line.empty()) return TListRoot{};
  TListRoot root{written, line[0] == FohFileKind, {}};
  if (line[0] != FohFolderKind && line[0] != FohFileKind) return std::nullopt;
  std::string_view depth = line.substr(FohDepthAt, FohDepthDigits);
  if (!std::string_view("00").starts_with(depth)) return std::nullopt;
  std::size_t mark = line.find(FohNameMark, FohDepthAt + FohDepthDigits);
  if (mark == std::string_view::npos) {
    // Cut before the name: nothing of it is known yet.
    if (written == TListRoot::rwWhole) return std::nullopt;
    root.Written = TListRoot::rwNone;
    return root;
  }
  root.Name = line.substr(mark + FohNameMark.size());
  if (written == TListRoot::rwWhole && root.Name.empty()) return std::nullopt;
  return root;
}

}  // namespace

std::optional<TListRoot> ListStartOf(int fd) {
  // The longest root line a save writes: a file's, with a name of NAME_MAX bytes.
  constexpr std::size_t Enough = 4096;
  struct stat attributes;
  std::string bytes;
  if (::fstat(fd, &attributes) != 0 || !S_ISREG(attributes.st_mode) || !ReadStart(fd, Enough, bytes)) {
    return std::nullopt;
  }
  // Fixed from the title to the date's label, whatever the list holds.
  std::string opening(FohTitleLine);
  opening += ListLineBreak;
  opening += FohIdentLine();
  opening += ListLineBreak;
  opening += FohDatePrefix;
  std::string_view text(bytes);
  if (text.size() < opening.size()) {
    if (!std::string_view(opening).starts_with(text)) return std::nullopt;
    return TListRoot{};
  }
  if (!text.starts_with(opening)) return std::nullopt;
  std::size_t bodyAt = 0;
  for (std::size_t line = 1; line <= FohHeaderLineCount; ++line) {
    std::size_t end = text.find(ListLineBreak, bodyAt);
    if (end == std::string_view::npos) return TListRoot{};
    bodyAt = end + ListLineBreak.size();
  }
  std::size_t end = text.find(ListLineBreak, bodyAt);
  if (end != std::string_view::npos) return RootOfLine(text.substr(bodyAt, end - bodyAt), TListRoot::rwWhole);
  if (bytes.size() == Enough) return std::nullopt;
  // A line break cut in half is no part of the name.
  std::string_view rest = text.substr(bodyAt);
  if (rest.ends_with('\r')) rest.remove_suffix(1);
  return RootOfLine(rest, TListRoot::rwPart);
}

bool HasHashListName(std::string_view path) { return KindOfName(path) != nullptr; }

bool HasFohListName(std::string_view path) {
  const TListKind* kind = KindOfName(path);
  return kind && kind->Ident == FohIdentLine;
}

bool IsHashListFile(const std::string& path) {
  // The name decides first, so the scan pays nothing for ordinary files.
  const TListKind* kind = KindOfName(path);
  if (!kind) return false;
  struct stat attributes;
  if (::stat(path.c_str(), &attributes) != 0 || !S_ISREG(attributes.st_mode)) return false;
  // Non-blocking: should the file have turned into a FIFO since the stat, opening waits for no writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  bool isList = HoldsIdent(fd, *kind);
  ::close(fd);
  return isList;
}

bool IsOpenHashListFile(int fd, std::string_view name) {
  const TListKind* kind = KindOfName(name);
  return kind && HoldsIdent(fd, *kind);
}
