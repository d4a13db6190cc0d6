/*
 * Keeps the other manifests' digests of a bag loaded for checking. After the check, it reads each
 * good file they name once more and marks the file where a digest differs.
 */
#include "app/other_manifests.h"

#include <cerrno>
#include <unordered_map>

#include "app/entry_path.h"
#include "app/list_digest.h"
#include "filelist/node_path.h"
#include "filelist/read_buffer.h"
#include "filelist/tree.h"
#include "hashlist/file_digests.h"

void TOtherManifests::Keep(std::string bagFolder, std::vector<TManifestDigest> digests) {
  FBag = std::move(bagFolder);
  FDigests = std::move(digests);
}

TPresentResults TOtherManifests::Verify(TFileTree& tree, const std::function<bool()>& goOn) const {
  if (FDigests.empty()) return 0;
  std::unordered_map<std::string, std::vector<const TManifestDigest*>> byPath;
  // A file may be listed by several manifests, so its digests are grouped by full path, joined
  // onto the bag folder to match the tree's paths. One read then serves every algorithm of that
  // file.
  for (const TManifestDigest& digest : FDigests) byPath[JoinPath(FBag, digest.Name)].push_back(&digest);
  TReadBuffer buffer(ReadChunkSize);
  TPresentResults marked = 0;
  TEntryPaths paths(tree);
  for (TTreeNode* node = tree.GetFirst(); node; node = tree.GetNext(node)) {
    // What the check found wrong stays as it found it.
    if (node->Data.IsFile != 1 || node->Data.CheckCode != ncGood) continue;
    std::string path = paths.Of(node);
    auto found = byPath.find(path);
    if (found == byPath.end()) continue;
    std::vector<TDigestAlgo> algos;
    for (const TManifestDigest* digest : found->second) algos.push_back(*DigestAlgoOfListAlgo(digest->Algo));
    TFileDigests read = ReadFileDigests(path, algos, buffer, goOn);
    // No digests with errno 0 means goOn said stop, so the remaining files stay unverified. EAGAIN
    // is marked as a file that changed while read, and any other errno as a failed read.
    if (read.Texts.empty()) {
      if (read.Error == 0) return marked;  // told to stop
      bool changed = read.Error == EAGAIN;
      tree.MarkResult(node, {ncUnreadable, changed ? rrChanged : rrReadFailed, {.Error = changed ? 0 : read.Error}});
      marked |= 1u << ncUnreadable;
      continue;
    }
    // The texts come in the order of algos, which follows found->second. The first manifest that
    // disagrees marks the node bad and ends the comparison for that file.
    for (std::size_t i = 0; i < algos.size(); ++i) {
      const TManifestDigest& listed = *found->second[i];
      if (read.Texts[i] == listed.Digest) continue;
      tree.MarkResult(
          node, {ncBad,
                 rrManifestDigest,
                 {.Computed = std::move(read.Texts[i]), .Manifest = listed.Manifest, .ManifestDigest = listed.Digest}});
      marked |= 1u << ncBad;
      break;
    }
    tree.RepaintNode(node);
  }
  return marked;
}
