#include "hashlist/list_recognition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "digest/digest_stream.h"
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

const TListKind& FohKind = Kinds[1];

// The file's bytes from its start; false when a read fails.
bool ReadAll(int fd, std::string& bytes) {
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    ssize_t got = ::pread(fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    bytes.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace

bool IsWholeOwnList(int fd) {
  std::string bytes;
  if (!HoldsIdent(fd, FohKind) || !ReadAll(fd, bytes)) return false;
  // The writer ends every header line with CR LF; the self digest covers all that follows them.
  std::size_t bodyAt = 0;
  std::string_view storedDigest;
  for (std::size_t line = 1; line <= FohHeaderLineCount; ++line) {
    std::size_t end = bytes.find(ListLineBreak, bodyAt);
    if (end == std::string::npos) return false;
    std::string_view text(bytes.data() + bodyAt, end - bodyAt);
    if (line == 7) {
      if (!text.starts_with(FohSelfDigestPrefix)) return false;
      storedDigest = text.substr(FohSelfDigestPrefix.size());
    }
    bodyAt = end + ListLineBreak.size();
  }
  TDigestStream md5(daMD5);
  md5.Update(bytes.data() + bodyAt, bytes.size() - bodyAt);
  return bodyAt < bytes.size() && SameTextIgnoringCase(md5.Finish(), storedDigest);
}

bool HasHashListName(std::string_view path) { return KindOfName(path) != nullptr; }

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
