#pragma once
// The date a list is written on, asked for through a port so that a list
// written in a test carries a date the test chose.

struct TListDate {
  int Year;
  int Month;  // 1..12
  int Day;    // 1..31
};

class TDateSource {
 public:
  virtual ~TDateSource() = default;
  virtual TListDate Today() const = 0;
};

// The local date from the system clock.
class TLocalDate final : public TDateSource {
 public:
  TListDate Today() const override;
};
