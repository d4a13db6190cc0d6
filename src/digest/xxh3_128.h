#pragma once
// XXH3-128, a fast non-cryptographic digest, through Debian's libxxhash.

#include <memory>

#include "own_state_digest.h"

inline constexpr std::string_view Xxh3ListName = "XXH3-128";

std::unique_ptr<TOwnStateDigest> MakeXxh3Digest();
