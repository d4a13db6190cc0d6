#pragma once
// BLAKE3 as a stream of one message: its state (2.8 KB, most of it the stack
// of subtrees) is too large for TDigestContext, so it is a digest with a
// state of its own, and only a stream of BLAKE3 carries it.

#include <memory>
#include <string_view>

#include "own_state_digest.h"

inline constexpr std::string_view Blake3ListName = "BLAKE3";

std::unique_ptr<TOwnStateDigest> MakeBlake3Digest();
