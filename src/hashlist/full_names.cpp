/*
 * Sorts each listed name into the list's entries or its problems, the first name deciding whether
 * every name must be full or relative.
 */
#include "hashlist/full_names.h"

void TFullOrRelativeNames::Add(std::size_t line, std::string_view name, std::string digest) {
  bool full = name.starts_with('/');
  if (!FFull) FFull = full;
  if (full != *FFull) {
    FList.Problems.push_back({line, TStandardLineProblem::Unchecked,
                              full ? "not checked: a full name among relative ones"
                                   : "not checked: a relative name among full ones"});
    return;
  }
  std::string why;
  // A full name loses its leading slash and becomes relative to "/", the folder Finish sets.
  std::string relative = RelativeListedName(full ? name.substr(1) : name, why);
  // An empty result means the name was refused, with the reason left in `why`.
  if (relative.empty()) {
    FList.Problems.push_back({line, TStandardLineProblem::Unchecked, why});
    return;
  }
  FList.Entries.push_back({line, std::move(relative), std::move(digest)});
}

void TFullOrRelativeNames::Finish() {
  if (FFull.value_or(false)) FList.Base = "/";
}
