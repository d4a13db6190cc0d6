/*
 * Draws one progress line by returning to the line's start with '\r' and clearing to its end after
 * the text. Due limits redraws to one per 100 ms once a line is shown. FittedLine trims the name
 * so the line stays narrower than the terminal.
 */
#include "progress_line.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <ostream>
#include <string_view>

namespace {
constexpr auto DrawInterval = std::chrono::milliseconds(100);
constexpr const char* ClearToEnd = "\x1b[K";
}  // namespace

std::size_t TProgressLine::Columns() const {
  winsize size{};
  // The ioctl fails when standard error is no terminal, and a reported width of 0 is not trusted
  // either.
  if (::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0) return size.ws_col;
  return 80;
}

bool TProgressLine::Due() {
  if (!FEnabled) return false;
  TClock::time_point now = TClock::now();
  // Until a line is shown, every call is due, so the first draw is never delayed.
  if (FShown && now - FLastDrawn < DrawInterval) return false;
  FLastDrawn = now;
  return true;
}

void TProgressLine::Show(const std::string& text) {
  FOut << '\r' << text << ClearToEnd << std::flush;
  FShown = true;
}

void TProgressLine::Clear() {
  if (!FShown) return;
  FOut << '\r' << ClearToEnd << std::flush;
  FShown = false;
}

std::string FittedLine(const std::string& figures, const std::string& name, std::size_t columns) {
  constexpr std::string_view Cut = "...";
  if (name.empty()) return figures.substr(0, columns > 0 ? columns - 1 : 0);
  std::string line = figures + ": ";
  // The name gets room only when columns exceed the prefix plus 11. For example, with 80 columns
  // and figures "12 files", the prefix "12 files: " has 10 bytes, so room is 80 - 1 - 10 = 69.
  // With 20 columns, 20 > 21 fails and only the figures are shown, cut to 19 bytes.
  std::size_t room = columns > line.size() + Cut.size() + 8 ? columns - 1 - line.size() : 0;
  if (name.size() <= room) return line + name;
  if (room == 0) return figures.substr(0, columns > 0 ? columns - 1 : 0);
  // The name is kept from its end. With room 69 and a 100-byte name, from = 100 - 66 = 34, so the
  // line is 10 + 3 + 66 = 79 bytes.
  std::size_t from = name.size() - (room - Cut.size());
  // Not into the middle of a character of several bytes.
  while (from < name.size() && (static_cast<unsigned char>(name[from]) & 0xC0) == 0x80) ++from;
  return line + std::string(Cut) + name.substr(from);
}
