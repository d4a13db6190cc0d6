#pragma once
// The names that the world's checksum lists give the algorithms this program
// has: the tags of BSD-style lines ("SHA256 (name) = ..."), and the names that
// list files are given ("SHA256SUMS", "photos.sha256", "notes.md5sum").

#include <string_view>
#include <vector>

#include "hashlist/list_algo.h"

// A tag as coreutils, BSD and rhash write it, compared without regard to case,
// hyphens and underscores: "SHA256", "SHA-256", "RMD160", "RIPEMD-160" ...
// laUnknown for a tag of an algorithm this program does not have.
TListAlgo StandardAlgoOfTag(std::string_view tag);

// The tag written for `code`: the one coreutils or rhash writes.
std::string_view StandardTagOf(TListAlgo code);

// The algorithm that a list file's name names: its extension, or the whole
// name for names like "SHA256SUMS", with a trailing "sum" or "sums" ignored.
// laUnknown when the name names none.
TListAlgo StandardAlgoOfFileName(std::string_view fileName);

// The algorithms whose untagged lines common checksum tools write with
// digests of `length` hexadecimal digits, the most common first. Keccak-256 is
// never among them: no such tool computes it (SHA3-256 is another digest), so
// a 64-digit list is SHA-256 unless the list's name or the user says Keccak.
// BLAKE3 and XXH3-128 are not among them either: their lists are far fewer
// than SHA-256's and MD5's of the same lengths, and b3sum and xxhsum lists are
// named "*.b3" and "*.xxh128", so a guess would only turn the common lists
// into questions.
std::vector<TListAlgo> UntaggedAlgosOfLength(int length);
