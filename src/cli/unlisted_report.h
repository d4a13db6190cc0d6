#pragma once
// veltrane-cli check --new: the files and folders below the checked list's
// folders that the list does not hold.

#include <iosfwd>
#include <string>

class TFileTree;

struct TUnlistedReport {
  int New = 0;
  // Notices of the walk: entries it left out for their names, a tree too deep to walk.
  int Notices = 0;
};

// Prints "NEW path" to `out` for each (a folder's path ends in "/") and counts
// them. The checked list itself is left out with every hash list. What the
// scan would tell the user goes to `err`.
TUnlistedReport ReportUnlisted(const TFileTree& list, const std::string& listPath, std::ostream& out,
                               std::ostream& err);
