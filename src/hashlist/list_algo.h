#pragma once
// The algorithm of a hash list, as its header names it. The codes are the
// lists' own and independent of the digest registry's numbers; the loader
// selects the matching digest from them.

#include <cstdint>
#include <string>
#include <string_view>

using TListAlgo = std::uint8_t;

inline constexpr TListAlgo laUnknown = 0;
inline constexpr TListAlgo laMD5 = 1;
inline constexpr TListAlgo laTiger = 2;  // abandoned
inline constexpr TListAlgo laWhirlpool = 3;
inline constexpr TListAlgo laHaval = 4;  // abandoned
inline constexpr TListAlgo laKeccak256 = 5;
inline constexpr TListAlgo laRipeMD160 = 6;
inline constexpr TListAlgo laSHA1 = 7;
inline constexpr TListAlgo laSHA384 = 8;  // abandoned
inline constexpr TListAlgo laSHA256 = 9;
inline constexpr TListAlgo laSHA512 = 10;
inline constexpr TListAlgo laBLAKE3 = 11;
inline constexpr TListAlgo laXXH3_128 = 12;
inline constexpr TListAlgo laCRC32 = 13;  // .sfv lists only; no .foh list holds it

// The code of a header's algorithm name, compared in full without regard to case;
// laUnknown when no name matches.
TListAlgo ListAlgoOfName(std::string_view name);

// True for the codes whose lists can be loaded and checked.
bool IsLoadableAlgo(TListAlgo code);

// Characters in a digest text of a loadable algorithm; any other code is an
// assertion failure.
int DigestTextLength(TListAlgo code);

// What a calculation stores for a file it could not read: dashes, "unreadable",
// dashes, exactly as long as a digest text of the algorithm.
std::string UnreadablePlaceholder(TListAlgo code);

// A digest text as a list may store it: the digest in hexadecimal (either case)
// or the placeholder, `length` characters either way.
bool IsStoredDigestText(std::string_view text, int length);
