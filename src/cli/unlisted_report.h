#pragma once
// veltrane-cli check --new: the files and folders below the checked list's
// folders that the list does not hold.

#include <iosfwd>
#include <string>

class TFileTree;

// Prints "NEW path" to `out` for each (a folder's path ends in "/") and returns
// how many there were. The checked list itself is left out with every hash
// list. What the scan would tell the user goes to `err`.
int ReportUnlisted(const TFileTree& list, const std::string& listPath, std::ostream& out, std::ostream& err);
