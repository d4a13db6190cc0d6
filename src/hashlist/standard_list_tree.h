#pragma once
// A standard checksum list as the list to check: flat, like a legacy list, with
// the folder that holds the list as its one folder entry and every file below
// it by its relative name.

#include <string>

#include "hashlist/hash_list_reader.h"

class TFileTree;
class TPrecheckView;
class TListWindow;
struct TStandardList;

// Fills the empty `tree` and tests every entry on disk until the user aborts
// the precheck (with etNever, none), stepping its bar. Names are looked up from the list's folder
// and never through a link to a folder. The folder entry carries the number of
// folders the names lead through and the number of files. A name that leads to
// a folder is no file to check: it becomes a problem of its line in `list`.
void BuildStandardListTree(TFileTree& tree, TStandardList& list, const std::string& listPath, TPrecheckView& precheck,
                           TListWindow& window, TEntryTests tests = etWhileLoading);
