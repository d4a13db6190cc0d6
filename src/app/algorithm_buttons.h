#pragma once
// The seven algorithm buttons of the main window, each with its radio item in
// the "Algorithm" menu. A button's tag is the digest registry's number of its
// algorithm; Keccak256 has no registry slot, and its tag -1 has the low byte
// 255, which the registry knows nothing of, so the run calls Keccak directly.

#include <cstdint>
#include <optional>
#include <string_view>

#include "digest/hash.h"
#include "hashlist/list_algo.h"

enum TAlgButton : std::uint8_t { abMD5, abWhirlpool, abKeccak, abRIPEMD, abSHA1, abSHA256, abSHA512 };
inline constexpr int AlgButtonCount = 7;

// A button of the group, or none.
using TAlgChoice = std::optional<TAlgButton>;

// Who told an algorithm click handler to act: the button itself or its menu item.
enum TAlgSender : std::uint8_t { asButton, asMenuItem };

int AlgButtonTag(TAlgButton button);

// The run reads only the low 8 bits of the tag.
TDigestAlgo DigestAlgoOf(TAlgButton button);

// The caption of the button's menu item ("SHA-256").
std::string_view AlgMenuCaption(TAlgButton button);

// The button whose tag has `algo` as its low 8 bits.
TAlgChoice ButtonOfDigestAlgo(TDigestAlgo algo);

// The algorithm code a list of the button's algorithm is read with.
TListAlgo ListAlgoOf(TAlgButton button);

// The button of a loaded list's algorithm; none for the codes no list is loaded with.
TAlgChoice ButtonOfListAlgo(TListAlgo code);
