/*
 * Tries every digest slot in order and returns the first whose list name maps to the given list
 * algorithm.
 */
#include "app/list_digest.h"

std::optional<TDigestAlgo> DigestAlgoOfListAlgo(TListAlgo code) {
  for (int slot = 0; slot < DigestSlotCount; ++slot) {
    const TDigestDescriptor* descriptor = FindDigest(static_cast<TDigestAlgo>(slot));
    if (descriptor && ListAlgoOfName(AlgoNameOf(*descriptor)) == code) return static_cast<TDigestAlgo>(slot);
  }
  return std::nullopt;
}
