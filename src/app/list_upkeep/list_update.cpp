#include "app/list_upkeep/list_update.h"

#include <unordered_map>
#include <unordered_set>

#include "app/algorithm_buttons.h"
#include "app/entry_path.h"
#include "app/list_upkeep/result_reason_text.h"
#include "app/list_upkeep/unlisted_entries.h"
#include "app/list_upkeep/update_digests.h"
#include "app/list_upkeep/updated_list.h"
#include "digest/digest_stream.h"
#include "filelist/node_path.h"
#include "filelist/tree.h"
#include "hashlist/hash_list_writer.h"
#include "hashlist/list_paths.h"

namespace {

struct TListedFindings {
  std::vector<std::string> Bad;
  std::vector<TUpdatedEntry> Missing;
  std::vector<TUpdateNotice> Unreadable;
  std::vector<TUpdateNotice> Replaced;
};

// What the check found of the listed entries. Below a replaced entry nothing
// is looked at: it all goes with the entry.
TListedFindings FindListedFindings(const TFileTree& checked) {
  TListedFindings found;
  const TTreeNode* node = checked.GetFirst();
  while (node) {
    const TFileNode& record = node->Data;
    bool isFolder = record.IsFile != 1;
    if (IsReplacedEntry(record)) {
      found.Replaced.push_back({NodePath(checked, node), isFolder, ResultReasonText(checked, node)});
      node = NextOutside(checked, node);
      continue;
    }
    if (record.CheckCode == ncMiss) found.Missing.push_back({NodePath(checked, node), isFolder});
    if (record.CheckCode == ncUnreadable) {
      found.Unreadable.push_back({NodePath(checked, node), isFolder, ResultReasonText(checked, node)});
    }
    if (!isFolder && record.CheckCode == ncBad) found.Bad.push_back(NodePath(checked, node));
    node = checked.GetNext(node);
  }
  return found;
}

// A hand-made list may hold its own name, or its backup's: writing it would list
// a file that every save changes.
bool NamesItself(const TFileTree& checked, const std::string& listPath) {
  std::string backup = BackupPathOf(listPath);
  for (const TTreeNode* node = checked.GetFirst(); node; node = checked.GetNext(node)) {
    if (node->Data.IsFile != 1 || node->Data.CheckCode == ncNew) continue;
    std::string path = NormalisePath(NodePath(checked, node));
    if (path == listPath || path == backup) return true;
  }
  return false;
}

// As the list's header names it; a run of the list's algorithm writes the same.
std::string_view WrittenAlgorithmName(TListAlgo algorithm) {
  return TDigestStream(DigestAlgoOf(*AlgorithmOfListAlgo(algorithm))).ListName();
}

// The files to digest in tree order, as the run meets them.
std::vector<TTreeNode*> FilesToDigest(const TFileTree& updated, const TUpdatedList& list) {
  std::unordered_set<const TTreeNode*> wanted(list.Renew.begin(), list.Renew.end());
  for (const TTreeNode* node : list.NewEntries) {
    if (node->Data.IsFile == 1) wanted.insert(node);
  }
  std::vector<TTreeNode*> files;
  for (TTreeNode* node = updated.GetFirst(); node; node = updated.GetNext(node)) {
    if (wanted.contains(node)) files.push_back(node);
  }
  return files;
}

// Puts the digests into the updated tree. A new file that could not be read is
// listed as a calculation lists it, and one that is gone again is left out; a
// listed file that could not be read again keeps its entry.
void TakeDigests(TFileTree& updated, const TUpdatedList& list, const std::vector<TTreeNode*>& files,
                 const std::vector<TUpdateDigest>& digests, TListAlgo algorithm, TListUpdate& report) {
  std::unordered_set<const TTreeNode*> added(list.NewEntries.begin(), list.NewEntries.end());
  std::unordered_set<TTreeNode*> gone;
  for (std::size_t i = 0; i < files.size(); ++i) {
    TTreeNode* node = files[i];
    const TUpdateDigest& digest = digests[i];
    TFileNode& record = node->Data;
    if (digest.Code == ncHashed) {
      record.Digest = digest.Digest;
      record.Size = digest.Size;
      if (!added.contains(node)) report.Renewed.push_back(NodePath(updated, node));
    } else if (!added.contains(node)) {
      report.Unreadable.push_back({NodePath(updated, node), false, digest.Reason});
    } else if (digest.Code == ncMiss) {
      gone.insert(node);
    } else {
      record.Digest = UnreadablePlaceholder(algorithm);
      record.Size = digest.Size;
      report.Unreadable.push_back({NodePath(updated, node), false, digest.Reason});
    }
  }
  for (TTreeNode* node : list.NewEntries) {
    if (!gone.contains(node)) report.Added.push_back({NodePath(updated, node), node->Data.IsFile != 1});
  }
  for (TTreeNode* node : gone) updated.DeleteNode(node);
}

// New folders whose content the walk could not see are added as they are, and named.
void NameUnlistableFolders(const std::vector<TUnlistedEntry>& unlisted, TListUpdate& report) {
  for (const TUnlistedEntry& entry : unlisted) {
    if (entry.Unlistable) report.Unreadable.push_back({entry.Path, true, ""});
  }
}

}  // namespace

TListUpdate UpdateHashList(const TFileTree& checked, const std::string& listPath, TListAlgo algorithm,
                           TListUpdatePort& port, const TDateSource& dates, TRunReading reading) {
  TListUpdate report;
  report.ListPath = FullPathOf(listPath);
  const TTreeNode* root = checked.GetFirst();
  if (NamesItself(checked, report.ListPath)) {
    report.Result = TListUpdate::urNamesItself;
    return report;
  }
  TListedFindings listed = FindListedFindings(checked);
  report.Missing = std::move(listed.Missing);
  report.Replaced = std::move(listed.Replaced);
  report.Unreadable = std::move(listed.Unreadable);
  auto missingCount = static_cast<std::int32_t>(report.Missing.size());
  bool takeBad = !listed.Bad.empty() && port.TakeBadFiles(static_cast<std::int32_t>(listed.Bad.size()));
  if (!listed.Bad.empty() && !takeBad) {
    report.Result = TListUpdate::urBadFiles;
    report.Bad = std::move(listed.Bad);
    return report;
  }
  TMissingChoice missing = missingCount > 0 ? port.AskAboutMissing(missingCount) : mcKeep;
  if (missing == mcCancel) {
    report.Result = TListUpdate::urMissing;
    return report;
  }
  if (missing == mcDrop && root->Data.CheckCode == ncMiss) {
    report.Result = TListUpdate::urNothingLeft;
    return report;
  }

  std::vector<TUnlistedEntry> unlisted =
      FindUnlistedEntries(checked, port, [&](const std::string& path) { return path == report.ListPath; });
  if (port.Aborted()) {
    report.Result = TListUpdate::urStopped;
    return report;
  }
  TFileTree updated;
  TUpdatedList list = CopyListedEntries(checked, updated, missing == mcDrop, takeBad, report);
  InsertNewEntries(updated, unlisted, list);
  std::vector<TTreeNode*> files = FilesToDigest(updated, list);
  std::optional<std::vector<TUpdateDigest>> digests =
      DigestListFiles(report.ListPath, updated, files, algorithm, port, dates, reading);
  if (!digests) {
    report.Result = TListUpdate::urStopped;
    return report;
  }
  TakeDigests(updated, list, files, *digests, algorithm, report);
  NameUnlistableFolders(unlisted, report);
  CountRootEntries(updated);

  const TTreeNode* updatedRoot = updated.GetFirst();
  bool saved = SaveHashListAt(report.ListPath, updated, updatedRoot, WrittenAlgorithmName(algorithm),
                              updatedRoot->Data.Name, port, dates)
                   .has_value();
  if (!saved) report.Result = TListUpdate::urNotSaved;
  return report;
}
