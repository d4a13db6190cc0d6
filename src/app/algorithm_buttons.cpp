/*
 * Maps each TAlgorithm, by its enum value as an index into one table, to a tag, a menu caption and
 * a list code. The reverse lookups scan that table in order and give the first match, or none.
 */
#include "app/algorithm_buttons.h"

#include <array>

namespace {

// Tag is the value handed to the algorithm's button, -1 for Keccak.
struct TAlgorithmInfo {
  int Tag;
  std::string_view MenuCaption;
  TListAlgo ListAlgo;
};

// In the order of the buttons, left to right, then of the menu items below them.
constexpr std::array<TAlgorithmInfo, AlgorithmCount> Algorithms{{
    {daMD5, "MD5", laMD5},
    {daWhirlpool, "Whirlpool", laWhirlpool},
    {-1, "Keccak256", laKeccak256},
    {daRIPEMD160, "RipeMD160", laRipeMD160},
    {daSHA1, "SHA-1", laSHA1},
    {daSHA256, "SHA-256", laSHA256},
    {daSHA512, "SHA-512", laSHA512},
    {daBLAKE3, "BLAKE3", laBLAKE3},
    {daXXH3_128, "XXH3-128", laXXH3_128},
}};

}  // namespace

// True for values 0 to 6, MD5 through SHA-512.
bool HasButton(TAlgorithm algorithm) { return algorithm < AlgButtonCount; }

int AlgButtonTag(TAlgorithm algorithm) { return Algorithms[algorithm].Tag; }

// Keccak's -1 masks to 255.
TDigestAlgo DigestAlgoOf(TAlgorithm algorithm) { return static_cast<TDigestAlgo>(Algorithms[algorithm].Tag & 0xFF); }

std::string_view AlgMenuCaption(TAlgorithm algorithm) { return Algorithms[algorithm].MenuCaption; }

TAlgChoice AlgorithmOfDigestAlgo(TDigestAlgo algo) {
  for (int i = 0; i < AlgorithmCount; ++i) {
    auto algorithm = static_cast<TAlgorithm>(i);
    // The first algorithm in table order whose masked tag matches wins.
    if (DigestAlgoOf(algorithm) == algo) return algorithm;
  }
  return std::nullopt;
}

TListAlgo ListAlgoOf(TAlgorithm algorithm) { return Algorithms[algorithm].ListAlgo; }

TAlgChoice AlgorithmOfListAlgo(TListAlgo code) {
  for (int i = 0; i < AlgorithmCount; ++i) {
    if (Algorithms[i].ListAlgo == code) return static_cast<TAlgorithm>(i);
  }
  return std::nullopt;
}
