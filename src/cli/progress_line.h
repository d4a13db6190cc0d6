#pragma once
// One line on a terminal that is rewritten in place as long work goes on, at
// most ten times a second so that drawing it never costs more than the work.

#include <chrono>
#include <iosfwd>
#include <string>

class TProgressLine final {
 public:
  TProgressLine(std::ostream& out, bool enabled) : FOut(out), FEnabled(enabled) {}

  bool Enabled() const { return FEnabled; }
  // True when it is time to draw again.
  bool Due();
  void Show(const std::string& text);
  // Removes the line, so that what follows starts on a clean line.
  void Clear();

 private:
  using TClock = std::chrono::steady_clock;

  std::ostream& FOut;
  bool FEnabled;
  bool FShown = false;
  TClock::time_point FLastDrawn{};
};
