/*
 * Require throws TAssertionFailure on a false condition; its message reads "Assertion failure
 * (unit, line N)".
 */
#include "assertion.h"

TAssertionFailure::TAssertionFailure(std::string unit, int line)
    : std::logic_error("Assertion failure (" + unit + ", line " + std::to_string(line) + ")"),
      FUnit(std::move(unit)),
      FLine(line) {}

void Require(bool condition, const char* unit, int line) {
  if (!condition) throw TAssertionFailure(unit, line);
}
