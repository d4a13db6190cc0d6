#include "progress_line.h"

#include <ostream>

namespace {
constexpr auto DrawInterval = std::chrono::milliseconds(100);
constexpr const char* ClearToEnd = "\x1b[K";
}  // namespace

bool TProgressLine::Due() {
  if (!FEnabled) return false;
  TClock::time_point now = TClock::now();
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
