#pragma once
// Loading a ".foh" or legacy ".hsh" list into the empty main list for checking.

#include <string>

#include "hashlist/list_algo.h"

class TFileTree;
class TPrecheckView;
class TListWindow;
struct TScanCounters;

// Checks the list's algorithm and self digest, then rebuilds it in `tree`, which
// must be empty: a ".foh" list as a tree under the folder that holds the list, a
// ".hsh" list as a flat list; every entry is tested on disk until the user
// aborts the precheck. `precheck` is the precheck window, which must be shown.
// `counters` carry the list's header counts while it loads.
//
// Returns the list's algorithm, or laUnknown when the list was refused after
// telling the user why; the tree is then untouched. A list whose body breaks
// the structure rules ends in TAssertionFailure, a file that cannot be read or
// a header that cannot be taken apart in TListFileError; the tree is untouched
// then too.
TListAlgo LoadHashList(TFileTree& tree, const std::string& path, TPrecheckView* precheck, TListWindow& window,
                       TScanCounters& counters);
