#pragma once
// The digest of a list algorithm that has no button of its own (CRC-32, which
// only .sfv lists hold): the window checks such a list with it selected
// internally, no button down.

#include <optional>

#include "digest/hash.h"
#include "hashlist/list_algo.h"

// The registered digest whose list name is `code`'s; nullopt when none is.
std::optional<TDigestAlgo> DigestAlgoOfListAlgo(TListAlgo code);
