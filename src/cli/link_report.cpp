/*
 * Walks the tree node by node and takes the list's folder from the path of each root node. For
 * each file node that lstat shows is a symbolic link, realpath resolves where it leads. A line is
 * written when that target lies outside the folder. Links that lead nowhere, and nodes whose list
 * folder cannot be resolved, are passed over without a word.
 */
#include "link_report.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>

#include "app/entry_path.h"
#include "filelist/tree.h"
#include "hashlist/list_paths.h"
#include "printable_name.h"

namespace {

// The path with every link on the way resolved; empty when it leads nowhere.
std::optional<std::string> Resolved(const std::string& path) {
  // With a null buffer, realpath allocates the result, so it is released with free once copied.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (!resolved) return std::nullopt;
  std::string text(resolved);
  std::free(resolved);
  return text;
}

bool IsWithin(const std::string& path, const std::string& folder) {
  // Every path lies within "/". Otherwise the byte after the prefix must be '/'. For example,
  // "/a/bc" is not within "/a/b", but "/a/b/c" is.
  if (folder == "/") return true;
  return path.starts_with(folder) && (path.size() == folder.size() || path[folder.size()] == '/');
}

}  // namespace

void ReportLinksLeavingTheList(const TFileTree& tree, std::ostream& err) {
  TEntryPaths paths(tree);
  std::optional<std::string> listFolder;
  for (const TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    bool isFile = node->Data.IsFile == 1;
    std::string path = paths.Of(node);
    // The folder is taken again at each root, so later nodes are judged against the most recent
    // root's list folder.
    if (tree.IsRoot(node)) listFolder = Resolved(ListFolderOf(ListPathOf(path, isFile)));
    struct stat attributes;
    if (!isFile || ::lstat(path.c_str(), &attributes) != 0 || !S_ISLNK(attributes.st_mode)) continue;
    std::optional<std::string> target = Resolved(path);
    if (!target || !listFolder || IsWithin(*target, *listFolder)) continue;
    err << "veltrane-cli: " << PrintableName(path) << ": a link read where it points, outside the list's folder: "
        << PrintableName(*target) << "\n";
  }
}
