#include "app/run/resume_points.h"

#include <utility>

void TResumePoints::Keep(const TTreeNode* node, TPartialDigest partial) {
  FPoints.insert_or_assign(node, std::move(partial));
}

std::optional<TPartialDigest> TResumePoints::Take(const TTreeNode* node) {
  // Asked for every node of every run, and empty but after a Stop.
  if (FPoints.empty()) return std::nullopt;
  auto found = FPoints.find(node);
  if (found == FPoints.end()) return std::nullopt;
  std::optional<TPartialDigest> partial(std::move(found->second));
  FPoints.erase(found);
  return partial;
}
