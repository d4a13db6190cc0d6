#pragma once
// Loading a ".foh" or legacy ".hsh" list into the empty main list for checking.

#include <cstdint>
#include <string>

#include "filelist/pace_clock.h"
#include "hashlist/list_algo.h"

class TFileTree;
class TPrecheckView;
class TListWindow;
struct TScanCounters;

// When a ".foh" list's entries are tested on disk: while it loads, so that the
// precheck window's marks show what is missing before a run, or only by the run
// that follows at once, which tests every entry again anyway; or never, for a
// list read only to be compared with another, whose files may lie on another
// machine.
enum TEntryTests : std::uint8_t { etWhileLoading, etByTheRun, etNever };

// Checks the list's algorithm and self digest, then rebuilds it in `tree`, which
// must be empty: a ".foh" list as a tree under the folder that holds the list, a
// ".hsh" list as a flat list; every entry is tested on disk until the user
// aborts the precheck (a ".foh" list's only with etWhileLoading, a ".hsh" list's
// not with etNever). `precheck` is the precheck window, which must be
// shown. `counters` carry the list's header counts while it loads. The tree is
// let through to paint once per half second of loading work, by the clock `now`.
//
// Returns the list's algorithm, or laUnknown when the list was refused after
// telling the user why; the tree is then untouched. A list whose body breaks
// the structure rules ends in TAssertionFailure, a file that cannot be read or
// a header that cannot be taken apart in TListFileError; the tree is untouched
// then too.
TListAlgo LoadHashList(TFileTree& tree, const std::string& path, TPrecheckView* precheck, TListWindow& window,
                       TScanCounters& counters, TEntryTests tests = etWhileLoading, TNow now = &CoarseNow);
