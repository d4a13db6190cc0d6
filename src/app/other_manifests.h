#pragma once
// A bag's payload manifests of other algorithms than the checked one, verified
// once the check has run: each file the check found good and another manifest
// names is read once more, digested by every other algorithm of the bag at
// once, and marked bad when a manifest holds another digest than its own.
// Reading them in the check's own pass would save that second reading, but
// every reader of the run would have to carry several digests.

#include <functional>
#include <string>
#include <vector>

#include "filelist/result_filter.h"
#include "hashlist/standard_list.h"

class TFileTree;

class TOtherManifests final {
 public:
  // Those of the bag in `bagFolder` that has just been loaded for checking.
  void Keep(std::string bagFolder, std::vector<TManifestDigest> digests);
  void Forget() { Keep({}, {}); }

  // Marks the files of `tree` that a manifest disagrees with. Their times tell
  // nothing of how they came to differ: the file equals the checked manifest.
  // `goOn` is asked before every read; false leaves the rest unverified. The
  // results it marked, one bit per code.
  TPresentResults Verify(TFileTree& tree, const std::function<bool()>& goOn) const;

 private:
  std::string FBag;
  std::vector<TManifestDigest> FDigests;
};
