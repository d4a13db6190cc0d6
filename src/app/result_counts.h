#pragma once
// How many entries of a checked list came out good, bad, missing, unreadable,
// unchecked and new, counted as the command line counts them: files by their
// result, and folders that are missing, unreadable or new.

#include <cstdint>
#include <string>

#include "filelist/file_node.h"

class TFileTree;

struct TResultCounts {
  int Good = 0;
  int Bad = 0;
  int Modified = 0;  // of the bad files: modified since the list was made
  int TimeKept = 0;  // of the bad files: changed while their modification time did not
  int Missing = 0;
  int Unreadable = 0;
  int Unchecked = 0;  // computed, but the list held no digest to compare it with
  int New = 0;

  // The count behind a filter: one result, or AllResults for every result.
  int Of(NodeCheck code) const;
};

TResultCounts CountResults(const TFileTree& tree);

// Which counts a summary names: the window names those that are not zero; the
// command line names every result, with new entries only when it looked for them.
enum TCountsNamed : std::uint8_t { cnNotZero, cnResults, cnResultsAndNew };

// "10 good, 2 bad (1 modified, 1 possibly corrupted), 1 missing": the counts
// `named` asks for, in the command line's words and order; empty when there are
// none to name. The bad files are told apart where their kinds are known.
std::string ResultCountsText(const TResultCounts& counts, TCountsNamed named = cnNotZero);
