#include "known_answer.h"

namespace {

// XXH3 has no published vectors of 128-bit digests beside its own library, so
// these come from the command-line tool of another build of it. The lengths
// reach each of XXH3's own length classes: 0, 1-3, 4-16, 17-128, 129-240,
// and the streamed form beyond 240 bytes, across its 1024-byte blocks.
constexpr std::string_view Xxhsum = "xxhsum 0.8.1 -H2 (Debian package xxhash)";

const TKnownAnswer Xxh3Answers[] = {
    {"XXH3_128", "", 1, "99aa06d3014798d86001c324468d497f", Xxhsum},
    {"XXH3_128", "a", 1, "a96faf705af16834e6c632b61e964e1f", Xxhsum},
    {"XXH3_128", "abc", 1, "06b05ab6733a618578af5f94892f3950", Xxhsum},
    {"XXH3_128", "a", 17, "c77749c0e343aac52d27c0235c9dd6e1", Xxhsum},
    {"XXH3_128", "The quick brown fox jumps over the lazy dog", 1, "ddd650205ca3e7fa24a1cc2e3a8a7651", Xxhsum},
    {"XXH3_128", "a", 128, "134e2a91815f3105ef354c1b9e35d99d", Xxhsum},
    {"XXH3_128", "a", 240, "0163721cdafde206ea57d24533760a39", Xxhsum},
    {"XXH3_128", "a", 241, "3e7bebe4a2c07b0bf6cfef5c5aca1930", Xxhsum},
    {"XXH3_128", "abcdefgh", 1000, "212a2fdd6caa3f0b019fbe71e4e773ad", Xxhsum},
    {"XXH3_128", "a", 1000000, "a545df8e384a9579b1fd6fae5285c4eb", Xxhsum},
};

INSTANTIATE_TEST_SUITE_P(XXH3, KnownAnswer, testing::ValuesIn(Xxh3Answers));

}  // namespace
