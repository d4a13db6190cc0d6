#include "hashlist/standard_list_recognition.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>


#include "hashlist/bagit_bag.h"
#include "hashlist/hashdeep_list.h"
#include "hashlist/list_paths.h"
#include "hashlist/list_signature.h"
#include "hashlist/list_text.h"
#include "hashlist/standard_algo.h"
#include "hashlist/sfv_list.h"
#include "hashlist/standard_list.h"

namespace {

// Enough for a comment or two and the first line of any list.
constexpr std::size_t HeadSize = 4096;

// The armour a clear-signed list (Fedora's CHECKSUM files) opens with: the
// message's first line and its "Hash:" headers come before the list's own lines.
bool IsClearSignedHeader(std::string_view line) {
  return line == ClearSignedStart || line.starts_with("Hash: ");
}

bool FirstLineIsTagged(std::string_view head) {
  while (!head.empty()) {
    std::size_t lf = head.find('\n');
    if (lf == std::string_view::npos) return false;  // a line cut by the head's end tells nothing
    std::string_view line = head.substr(0, lf);
    head.remove_prefix(lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos || line[start] == '#') continue;
    line.remove_prefix(start);
    if (IsClearSignedHeader(line)) continue;
    if (line.front() == '\\') line.remove_prefix(1);
    return IsTaggedChecksumLine(line);
  }
  return false;
}

}  // namespace

bool IsStandardListName(std::string_view fileName) {
  if (StandardAlgoOfFileName(fileName) != laUnknown || IsSfvText({}, fileName)) return true;
  std::string name = UpperText(fileName);
  std::size_t dot = name.rfind('.');
  std::string_view extension = dot == std::string::npos ? std::string_view{} : std::string_view(name).substr(dot + 1);
  return extension == "SUM" || extension == "SUMS" || (dot == std::string::npos && name.ends_with("SUMS"));
}

bool IsStandardListFile(const std::string& path) {
  struct stat attributes;
  if (::stat(path.c_str(), &attributes) != 0 || !S_ISREG(attributes.st_mode)) return false;
  if (IsStandardListName(LastPathName(path)) || BagOfManifest(path)) return true;
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  char head[HeadSize];
  ssize_t got = ::read(fd, head, sizeof head);
  ::close(fd);
  std::string_view start(head, got > 0 ? static_cast<std::size_t>(got) : 0);
  return IsHashdeepText(start) || IsSfvText(start, {}) || FirstLineIsTagged(start);
}
