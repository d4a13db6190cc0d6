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
  // The terminal's width, so that the line never wraps; 80 where it cannot be told.
  std::size_t Columns() const;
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

// "figures: name" in fewer than `columns` characters, so that the line never
// wraps and the next redraw can take its place. The name gives way first, from
// its front, since its end says most.
std::string FittedLine(const std::string& figures, const std::string& name, std::size_t columns);
