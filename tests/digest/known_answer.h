#pragma once
// Known answers: a message (repeated Repeat times), the digest its standard
// gives, and where that value comes from. Each kat_*.cpp holds one table.

#include <gtest/gtest.h>

#include <cstddef>
#include <ostream>
#include <string_view>

struct TKnownAnswer {
  std::string_view Algo;  // a TTestAlgo name
  std::string_view Message;
  std::size_t Repeat;
  std::string_view Expected;  // lower-case hex
  std::string_view Source;
};

inline std::ostream& operator<<(std::ostream& os, const TKnownAnswer& k) {
  return os << k.Algo << " of \"" << k.Message.substr(0, 40) << "\" x" << k.Repeat << " (" << k.Source << ")";
}

class KnownAnswer : public testing::TestWithParam<TKnownAnswer> {};
