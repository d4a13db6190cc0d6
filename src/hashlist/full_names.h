#pragma once
// Names of the lists that other tools write with full names as readily as with
// relative ones (hashdeep's audit files, .sfv lists): the list's first name
// decides which, so that a list of full names is checked where its files are.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "hashlist/standard_list.h"

class TFullOrRelativeNames final {
 public:
  explicit TFullOrRelativeNames(TStandardList& list) : FList(list) {}
  // The entry of line `line`, or a problem when its name cannot be checked.
  void Add(std::size_t line, std::string_view name, std::string digest);
  // Sets the list's folder to "/" when its names are full.
  void Finish();

 private:
  TStandardList& FList;
  std::optional<bool> FFull;
};
