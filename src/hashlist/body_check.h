#pragma once
// What can be wrong with a list body whose self digest matched: it was edited
// and its digest recomputed, or it comes from a hostile hand.

struct TBodyFault {
  enum TKind { bfNone, bfCorrupted, bfAssertion };
  TKind Kind = bfNone;
  int AssertionLine = 0;  // Unit2 line of the structure check that failed

  explicit operator bool() const { return Kind != bfNone; }
};
