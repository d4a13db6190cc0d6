#include "hashlist/list_time.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <charconv>
#include <ctime>
#include <string_view>

#include "hashlist/foh_format.h"
#include "hashlist/list_recognition.h"

namespace {

constexpr TFileTime NanosecondsPerSecond = 1'000'000'000;

// The bytes before a ".foh" list's date line ends: title, identification, date.
constexpr std::size_t HeaderStart = 512;

// The date line's day, as the local time its day begins; std::nullopt when the
// line is not there or names no day.
std::optional<std::tm> DateLineDay(const std::string& listPath) {
  int fd = ::open(listPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return std::nullopt;
  std::array<char, HeaderStart> bytes;
  ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (got <= 0) return std::nullopt;
  std::string_view text(bytes.data(), static_cast<std::size_t>(got));
  std::size_t at = text.find(std::string(ListLineBreak) + std::string(FohDatePrefix));
  if (at == std::string_view::npos) return std::nullopt;
  text.remove_prefix(at + ListLineBreak.size() + FohDatePrefix.size());
  int parts[3] = {};
  const char* next = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 3; ++i) {
    auto [after, error] = std::from_chars(next, end, parts[i]);
    if (error != std::errc{} || (i < 2 && (after == end || *after != '-'))) return std::nullopt;
    next = after + 1;
  }
  std::tm day{};
  day.tm_year = parts[0] - 1900;
  day.tm_mon = parts[1] - 1;
  day.tm_mday = parts[2];
  day.tm_isdst = -1;
  return day;
}

bool SameDay(const std::tm& a, const std::tm& b) {
  return a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

}  // namespace

TFileTime ModifiedTimeOf(const struct stat& attributes) {
  return static_cast<TFileTime>(attributes.st_mtim.tv_sec) * NanosecondsPerSecond + attributes.st_mtim.tv_nsec;
}

std::optional<TFileTime> ListMadeTime(const std::string& listPath) {
  struct stat attributes;
  if (::stat(listPath.c_str(), &attributes) != 0) return std::nullopt;
  TFileTime modified = ModifiedTimeOf(attributes);
  if (!HasFohListName(listPath)) return modified;
  std::optional<std::tm> dated = DateLineDay(listPath);
  if (!dated) return modified;
  std::tm written{};
  ::localtime_r(&attributes.st_mtim.tv_sec, &written);
  // The date line names only a day; the file's own time says when on it.
  if (SameDay(written, *dated)) return modified;
  std::time_t start = std::mktime(&*dated);
  if (start == -1) return modified;
  return static_cast<TFileTime>(start) * NanosecondsPerSecond;
}
