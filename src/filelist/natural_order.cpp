/*
 * Orders list entries: vstCompareNodes puts folders (IsFile of 0) ahead of files and leaves the
 * rest to CompareNames, and SortTree hands it to the tree's SortAll. CompareNames walks both names
 * up to the shorter length; where both hold a digit it measures each digit run and lets
 * CompareNumbers rank them by value, and elsewhere it compares bytes with only ASCII capitals
 * folded.
 */
#include "filelist/natural_order.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "filelist/tree.h"

namespace {

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

unsigned char LowerAscii(unsigned char c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; }

std::size_t DigitRunEnd(std::string_view name, std::size_t position) {
  while (position < name.size() && IsDigit(name[position])) ++position;
  return position;
}

// Up to 19 significant digits fit a 64-bit integer, where the extended-precision
// value is exact too; only longer runs need the floating-point conversion.
constexpr std::size_t ExactDigits = 19;

std::string_view WithoutLeadingZeros(std::string_view run) {
  std::size_t first = run.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : run.substr(first);
}

std::uint64_t ExactValue(std::string_view run) {
  std::uint64_t value = 0;
  for (char digit : run) value = value * 10 + static_cast<unsigned>(digit - '0');
  return value;
}

// The two runs' values as extended-precision numbers; numbers within 1e-10 of
// each other are equal.
int CompareNumbers(std::string_view a, std::string_view b) {
  a = WithoutLeadingZeros(a);
  b = WithoutLeadingZeros(b);
  // Nineteen nines, 9999999999999999999, stay below 2^64, so the integer compare is exact; an
  // all-zero run is empty by now and counts as 0.
  if (a.size() <= ExactDigits && b.size() <= ExactDigits) {
    std::uint64_t x = ExactValue(a), y = ExactValue(b);
    return x == y ? 0 : x < y ? -1 : 1;
  }
  long double x = std::strtold(std::string(a.empty() ? "0" : a).c_str(), nullptr);
  long double y = std::strtold(std::string(b.empty() ? "0" : b).c_str(), nullptr);
  if (std::fabs(x - y) <= 1e-10L) return 0;
  return x < y ? -1 : 1;
}

}  // namespace

int CompareNames(std::string_view a, std::string_view b) {
  int result = 0;
  std::size_t position = 0;
  std::size_t shortest = std::min(a.size(), b.size());
  while (result == 0 && position < shortest) {
    unsigned char ca = a[position], cb = b[position];
    // Example: "file2" against "file10" both hold a digit at position 4; the runs "2" and "10"
    // give -1, so file2 comes first.
    if (IsDigit(ca) && IsDigit(cb)) {
      std::size_t endA = DigitRunEnd(a, position), endB = DigitRunEnd(b, position);
      result = CompareNumbers(a.substr(position, endA - position), b.substr(position, endB - position));
      // Both names go on from the end of the shorter run; with unequal values the loop stops here
      // anyway.
      position = std::min(endA, endB);
    } else {
      ca = LowerAscii(ca);
      cb = LowerAscii(cb);
      if (ca != cb) result = ca > cb ? 1 : -1;
      ++position;
    }
  }
  if (result != 0) return result;
  // With every compared position equal, the shorter name comes first: "ab" before "abc".
  return a.size() > b.size() ? 1 : a.size() < b.size() ? -1 : 0;
}

int vstCompareNodes(const TFileNode& node1, const TFileNode& node2) {
  bool folder1 = node1.IsFile == 0, folder2 = node2.IsFile == 0;
  if (folder1 != folder2) return folder1 ? -1 : 1;
  return CompareNames(node1.Name, node2.Name);
}

void SortTree(TFileTree& tree) { tree.SortAll(vstCompareNodes); }
