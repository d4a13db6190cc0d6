#pragma once
// What lies on disk below a list's folders but is not in the list: the files
// and folders added since the list was made.

#include <string>
#include <vector>

#include "filelist/folder_scan.h"

class TFileTree;
class TPrecheckView;
class TTreeNode;
struct TFileNode;

struct TUnlistedEntry {
  std::string Path;  // full path
  bool IsFolder;
  bool Unlistable;  // a folder the walk could not list: what it holds is unknown
};

// An entry of another kind stands where the listed one was: a folder where a
// file was, a file or a link where a folder was. The list's entry is not there,
// and what is there is no entry of the list.
bool IsReplacedEntry(const TFileNode& record);

// The node that follows `node`'s whole subtree in pre-order; nullptr at the end.
const TTreeNode* NextOutside(const TFileTree& tree, const TTreeNode* node);

// Walks every folder root of `list` but "/", which a list of full paths has,
// and which is only told (a flat list's folder entries that lie below another
// are walked with it) with the rules of a calculation's scan of
// that root: links to folders are listed but not entered, and hash lists, the
// root's own list names and the temporary files of saves are not met at all;
// nor is anything `alsoLeaveOut` accepts (the list being checked). What the
// scan tells the user (entries left out for their names alone, a tree too
// deep to walk) goes to `precheck`'s message boxes. A listed file's folders count
// as listed; a listed entry counts only as the kind it was listed as, and not
// at all when IsReplacedEntry. The entries come in the window's order: a folder before what it holds,
// subfolders before files.
std::vector<TUnlistedEntry> FindUnlistedEntries(const TFileTree& list, TPrecheckView& precheck,
                                                const TLeftOutTest& alsoLeaveOut);
