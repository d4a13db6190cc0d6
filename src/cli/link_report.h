#pragma once
// "--verbose" on the links a run reads: a link to a file is read where it
// points, like any file, so a list can vouch for a file that lies outside its
// own folder. Each such link is named with where it leads.

#include <iosfwd>

class TFileTree;

// One line on `err` per file of `tree` that is a link whose target lies
// outside the folder of its root's list.
void ReportLinksLeavingTheList(const TFileTree& tree, std::ostream& err);
