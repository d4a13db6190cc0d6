/*
 * Maps a command-line algorithm name to its digest number. Each row of the table is tried in
 * order, first by its caption and then by the name its stream gives for lists, both without regard
 * to case; no match gives nullopt.
 */
#include "algorithm_names.h"

#include <algorithm>
#include <cctype>

#include "digest/digest_stream.h"

namespace {

struct TCaption {
  std::string_view Caption;
  TDigestAlgo Algo;
};

constexpr TDigestAlgo KeccakButtonAlgo = 255;

constexpr TCaption Captions[] = {
    {"MD5", daMD5},    {"Whirlpool", daWhirlpool}, {"Keccak256", KeccakButtonAlgo}, {"RipeMD160", daRIPEMD160},
    {"SHA-1", daSHA1}, {"SHA-256", daSHA256},      {"SHA-512", daSHA512},         {"BLAKE3", daBLAKE3},
    {"XXH3-128", daXXH3_128}, {"CRC32", daCRC32},
};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

std::optional<TDigestAlgo> AlgorithmOfName(std::string_view name) {
  for (const TCaption& c : Captions) {
    if (SameIgnoringCase(c.Caption, name)) return c.Algo;
    // A stream is built for each row only to read its list name, so a name matches whichever row
    // reaches it first.
    const TDigestStream stream(c.Algo);
    if (SameIgnoringCase(stream.ListName(), name)) return c.Algo;
  }
  return std::nullopt;
}

std::string_view AlgorithmCaptions() { return "MD5, Whirlpool, Keccak256, RipeMD160, SHA-1, SHA-256, SHA-512, BLAKE3, XXH3-128, CRC32"; }
