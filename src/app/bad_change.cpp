/*
 * Tells why a file checked bad by comparing its current modification time with the time its list
 * was made. The finding is recorded on the node's result.
 */
#include "app/bad_change.h"

#include <sys/stat.h>

#include "app/entry_path.h"
#include "app/run/list_run.h"
#include "filelist/tree.h"

TChangeKind ChangeKindOf(const std::string& path, std::optional<TFileTime> listMade) {
  struct stat attributes;
  // A file that can no longer be stat'ed, or a list without a time, gives ckUnknown.
  if (!listMade || ::stat(path.c_str(), &attributes) != 0) return ckUnknown;
  // An equal time counts as kept, because only a later time means modified.
  return ModifiedTimeOf(attributes) > *listMade ? ckModified : ckTimeKept;
}

std::string_view ChangeKindText(TChangeKind kind) {
  switch (kind) {
    case ckModified:
      return "modified since the list was made";
    case ckTimeKept:
      return "content changed but its modification time did not: possible corruption or tampering";
    default:
      return {};
  }
}

void TListRun::NoteBadChange(TTreeNode* node) {
  const TResultDetails* known = FTree.ResultDetailsOf(node);
  // Details already found are kept; only Change is replaced.
  TResultDetails details = known ? *known : TResultDetails{};
  details.Change = ChangeKindOf(TEntryPaths(FTree).Of(node), FHost.ListMadeTime());
  FTree.MarkResult(node, {ncBad, node->Data.Reason, std::move(details)});
}
