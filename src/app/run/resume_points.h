#pragma once
// Where a stopped run stood inside the files it had read part of the way: the
// digest state of each, by node, so that Run reads each on from there instead
// of from its start. Held by the run on the thread that owns the tree; a
// reader gets a copy of its file's state with its job and hands back the state
// it stopped at. The states are digests of the user's data part of the way,
// wiped as they are dropped: when the list is cleared, the algorithm changes
// or the run is complete.

#include <cstddef>
#include <optional>
#include <unordered_map>

#include "app/run/file_digest.h"

class TTreeNode;

class TResumePoints final {
 public:
  void Keep(const TTreeNode* node, TPartialDigest partial);
  // The node's state, no longer held here; nullopt when there is none.
  std::optional<TPartialDigest> Take(const TTreeNode* node);
  void Clear() { FPoints.clear(); }
  std::size_t Count() const { return FPoints.size(); }

 private:
  std::unordered_map<const TTreeNode*, TPartialDigest> FPoints;
};
