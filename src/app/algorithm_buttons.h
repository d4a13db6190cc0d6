#pragma once
// The algorithms the main window offers. The first seven each have a button
// of the algorithm band and a radio item in the "Algorithm" menu; those after
// them have a menu item only, and follow the same rules through it, a
// selected one counting as a button held down. An algorithm's tag is the
// digest registry's number of its algorithm; Keccak256 has no registry slot,
// and its tag -1 has the low byte 255, which the registry knows nothing of,
// so the run calls Keccak directly.

#include <cstdint>
#include <optional>
#include <string_view>

#include "digest/hash.h"
#include "hashlist/list_algo.h"

enum TAlgorithm : std::uint8_t { abMD5, abWhirlpool, abKeccak, abRIPEMD, abSHA1, abSHA256, abSHA512, abBLAKE3, abXXH3_128 };
inline constexpr int AlgButtonCount = 7;  // the band's buttons: the first seven algorithms
inline constexpr int AlgorithmCount = 9;

// An algorithm, or none.
using TAlgChoice = std::optional<TAlgorithm>;

// Who told an algorithm click handler to act: the button itself or its menu item.
enum TAlgSender : std::uint8_t { asButton, asMenuItem };

bool HasButton(TAlgorithm algorithm);

int AlgButtonTag(TAlgorithm algorithm);

// The run reads only the low 8 bits of the tag.
TDigestAlgo DigestAlgoOf(TAlgorithm algorithm);

// The caption of the algorithm's menu item ("SHA-256").
std::string_view AlgMenuCaption(TAlgorithm algorithm);

// The algorithm whose tag has `algo` as its low 8 bits.
TAlgChoice AlgorithmOfDigestAlgo(TDigestAlgo algo);

// The algorithm code a list of the algorithm is read with.
TListAlgo ListAlgoOf(TAlgorithm algorithm);

// The algorithm of a loaded list's code; none for the codes no list is loaded with.
TAlgChoice AlgorithmOfListAlgo(TListAlgo code);
