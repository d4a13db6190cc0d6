#pragma once
// The internal consistency check: a combination of values that the program's
// commands never produce ends the current command with this error. It names the
// unit and line that the check has always been known by, so reports stay
// comparable across versions.

#include <stdexcept>
#include <string>

class TAssertionFailure final : public std::logic_error {
 public:
  TAssertionFailure(std::string unit, int line);

  const std::string& Unit() const { return FUnit; }
  int Line() const { return FLine; }

 private:
  std::string FUnit;
  int FLine;
};

// Throws TAssertionFailure(unit, line) unless `condition` holds.
void Require(bool condition, const char* unit, int line);
