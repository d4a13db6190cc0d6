#pragma once
// What lies on disk below a list's folders but is not in the list: the files
// and folders added since the list was made.

#include <string>
#include <vector>

#include "filelist/folder_scan.h"

class TFileTree;
class TPrecheckView;

struct TUnlistedEntry {
  std::string Path;  // full path
  bool IsFolder;
};

// Walks every folder root of `list` (a flat list's folder entries that lie
// below another are walked with it) with the rules of a calculation's scan of
// that root: links to folders are listed but not entered, and hash lists, the
// root's own list names and the temporary files of saves are not met at all;
// nor is anything `alsoLeaveOut` accepts (the list being checked). What the
// scan tells the user (entries left out for their names alone, a tree too
// deep to walk) goes to `precheck`'s message boxes. A listed file's folders count
// as listed. The entries come in the window's order: a folder before what it holds,
// subfolders before files.
std::vector<TUnlistedEntry> FindUnlistedEntries(const TFileTree& list, TPrecheckView& precheck,
                                                const TLeftOutTest& alsoLeaveOut);
