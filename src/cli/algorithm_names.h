#pragma once
// Algorithm names on the command line: the menu captions ("SHA-256") and the
// names hash lists store ("SHA256"), both without regard to case.

#include <optional>
#include <string_view>

#include "digest/hash.h"

// The algorithm number of the window's button; Keccak256 has none of the
// registry's numbers and maps to 255, the low byte of its button's -1.
std::optional<TDigestAlgo> AlgorithmOfName(std::string_view name);

// The captions, for usage texts.
std::string_view AlgorithmCaptions();
