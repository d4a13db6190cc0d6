#include "known_answer.h"

namespace {

// Keccak-256 is Keccak[r = 1088, c = 512] with the original pad10*1, so these
// are not SHA3-256 values.
constexpr std::string_view TeamKat = "Keccak team, KeccakKAT-3 ShortMsgKAT_256.txt";
// Published alike by the Ethereum libraries (which use this same Keccak-256);
// re-derived here with a separate sponge, itself checked against FIPS 202 SHA3-256.
constexpr std::string_view Published = "widely published Keccak-256 values, re-derived independently";

const TKnownAnswer KeccakAnswers[] = {
    {"Keccak256", "", 1, "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470", TeamKat},
    {"Keccak256", "\xCC", 1, "eead6dbfc7340a56caedc044696a168870549a6a7f6f56961e84a54bd9970b8a", TeamKat},
    {"Keccak256", "\x41\xFB", 1, "a8eaceda4d47b3281a795ad9e1ea2122b407baf9aabcb9e18b5717b7873537d2", TeamKat},
    {"Keccak256", "abc", 1, "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45", Published},
    {"Keccak256", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "45d3b367a6904e6e8d502ee04999a7c27647f91fa845d456525fd352ae3d7371", Published},
    {"Keccak256", "The quick brown fox jumps over the lazy dog", 1,
     "4d741b6f1eb29cb2a9b9911c82f56fa8d73b04959d3d9d222895df6c0b28aa15", Published},
};

INSTANTIATE_TEST_SUITE_P(Keccak, KnownAnswer, testing::ValuesIn(KeccakAnswers));

}  // namespace
