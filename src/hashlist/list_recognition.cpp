#include "hashlist/list_recognition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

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

}  // namespace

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
