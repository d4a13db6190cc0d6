/*
 * Maps header algorithm names to list codes by trying AlgoNames in order, and gives each loadable
 * code the length of its digest in hex characters. The placeholder for an unreadable file is built
 * from that length. IsStoredDigestText accepts text of that length that is either hexadecimal or
 * exactly the placeholder.
 */
#include "hashlist/list_algo.h"

#include <array>

#include "filelist/assertion.h"
#include "hashlist/list_text.h"

namespace {

struct TAlgoName {
  std::string_view Name;
  TListAlgo Code;
};

// The order in which header names have always been tried.
constexpr std::array<TAlgoName, 14> AlgoNames{{
    {"MD5", laMD5},
    {"Tiger", laTiger},
    {"Whirlpool", laWhirlpool},
    {"Haval (256bit, 5 passes)", laHaval},
    {"Keccak256", laKeccak256},
    {"RipeMD-160", laRipeMD160},
    {"RIPEMD160", laRipeMD160},
    {"SHA1", laSHA1},
    {"SHA256", laSHA256},
    {"SHA384", laSHA384},
    {"SHA512", laSHA512},
    {"BLAKE3", laBLAKE3},
    {"XXH3-128", laXXH3_128},
    {"CRC32", laCRC32},
}};

constexpr std::string_view UnreadableWord = "unreadable";

std::string PlaceholderOfLength(int length) {
  // A CRC's eight digits have no room for the word.
  if (length < static_cast<int>(UnreadableWord.size())) return std::string(static_cast<std::size_t>(length), '-');
  // The dashes are split evenly between both sides: for MD5's 32 characters, (32 - 10) / 2 = 11
  // dashes, the word, then 11 dashes, 32 in all.
  std::string dashes(static_cast<std::size_t>((length - static_cast<int>(UnreadableWord.size())) / 2), '-');
  return dashes + std::string(UnreadableWord) + dashes;
}

}  // namespace

TListAlgo ListAlgoOfName(std::string_view name) {
  for (const TAlgoName& entry : AlgoNames) {
    // Both "RipeMD-160" and "RIPEMD160" give laRipeMD160; the first match in table order is
    // returned.
    if (SameTextIgnoringCase(name, entry.Name)) return entry.Code;
  }
  return laUnknown;
}

bool IsLoadableAlgo(TListAlgo code) {
  // laTiger, laHaval, laSHA384, laCRC32 and laUnknown fall to the default and are not loadable.
  switch (code) {
    case laMD5:
    case laWhirlpool:
    case laKeccak256:
    case laRipeMD160:
    case laSHA1:
    case laSHA256:
    case laSHA512:
    case laBLAKE3:
    case laXXH3_128:
      return true;
    default:
      return false;
  }
}

int DigestTextLength(TListAlgo code) {
  switch (code) {
    case laCRC32:
      return 8;
    case laMD5:
    case laXXH3_128:
      return 32;
    case laRipeMD160:
    case laSHA1:
      return 40;
    case laKeccak256:
    case laSHA256:
    case laBLAKE3:
      return 64;
    case laWhirlpool:
    case laSHA512:
      return 128;
    default:
      throw TAssertionFailure("Unit2", 582);
  }
}

std::string UnreadablePlaceholder(TListAlgo code) { return PlaceholderOfLength(DigestTextLength(code)); }

bool IsStoredDigestText(std::string_view text, int length) {
  if (text.empty() || text.size() != static_cast<std::size_t>(length)) return false;
  // Text that starts with a dash can only be the placeholder and is compared with it in full;
  // anything else must be hexadecimal.
  if (text.front() == '-') return text == PlaceholderOfLength(length);
  return IsHexText(text);
}
