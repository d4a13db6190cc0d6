/*
 * Maps algorithm names to codes through one table of folded tags. Tags and file names go through
 * the same folding, capitals with hyphens and underscores removed, so "sha-256", "SHA_256" and
 * "Sha256" all match the table's "SHA256". The reverse lookup returns the table's own text, which
 * is already folded.
 */
#include "hashlist/standard_algo.h"

#include <array>
#include <cctype>
#include <string>

namespace {

struct TTag {
  std::string_view Folded;  // upper case, without hyphens and underscores
  TListAlgo Code;
};

// The first tag of a code is the one written for it.
constexpr std::array<TTag, 13> Tags{{
    {"MD5", laMD5},
    {"SHA1", laSHA1},
    {"SHA256", laSHA256},
    {"SHA512", laSHA512},
    {"RMD160", laRipeMD160},
    {"RIPEMD160", laRipeMD160},
    {"WHIRLPOOL", laWhirlpool},
    {"KECCAK256", laKeccak256},
    {"BLAKE3", laBLAKE3},
    {"B3", laBLAKE3},         // b3sum's lists: "*.b3", "B3SUMS"
    {"XXH128", laXXH3_128},   // xxhsum --tag and "*.xxh128"
    {"XXH3128", laXXH3_128},  // our own name, "XXH3-128", folded
    {"CRC32", laCRC32},
}};

std::string Folded(std::string_view text) {
  std::string folded;
  for (char c : text) {
    if (c == '-' || c == '_') continue;
    folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return folded;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

TListAlgo StandardAlgoOfTag(std::string_view tag) {
  std::string folded = Folded(tag);
  for (const TTag& t : Tags) {
    if (folded == t.Folded) return t.Code;
  }
  return laUnknown;
}

std::string_view StandardTagOf(TListAlgo code) {
  for (const TTag& t : Tags) {
    // The first row for a code wins, so laRipeMD160 gives "RMD160", not "RIPEMD160".
    if (t.Code == code) return t.Folded;
  }
  return {};
}

TListAlgo StandardAlgoOfFileName(std::string_view fileName) {
  std::string name = Folded(fileName);
  // Folding comes first, then only what follows the last dot is kept. "notes.md5sum" becomes
  // "MD5SUM", then "MD5"; "SHA256SUMS" has no dot and becomes "SHA256". A name that is only "SUM"
  // stays whole and matches no tag.
  if (std::size_t dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  for (std::string_view suffix : {"SUMS", "SUM"}) {
    if (EndsWith(name, suffix) && name.size() > suffix.size()) {
      name.resize(name.size() - suffix.size());
      break;
    }
  }
  return StandardAlgoOfTag(name);
}

std::vector<TListAlgo> UntaggedAlgosOfLength(int length) {
  // Keccak-256, BLAKE3 and XXH3-128 are left out on purpose, as the header explains, even where
  // their lengths match.
  constexpr TListAlgo Common[] = {laMD5, laSHA1, laSHA256, laSHA512, laRipeMD160, laWhirlpool};
  std::vector<TListAlgo> algos;
  for (TListAlgo code : Common) {
    if (DigestTextLength(code) == length) algos.push_back(code);
  }
  return algos;
}
