/*
 * Holds RIPEMD-160 known answers, from the empty message up to a million bytes. The shared
 * KnownAnswer test runs each entry on every backend, with the message whole, a byte per call and
 * in block-straddling pieces.
 */
#include "known_answer.h"

namespace {

// The designers' page lists these; each was also confirmed with
// `openssl dgst -ripemd160` (legacy provider).
constexpr std::string_view Designers = "RIPEMD-160 test vectors, Bosselaers' RIPEMD-160 page (KU Leuven COSIC)";

// The entry of "a" with Repeat 1000000 is built in memory by MessageOf as a million bytes, so it
// crosses 15625 of the 64-byte blocks, and each backend digests it three times.
const TKnownAnswer Ripemd160Answers[] = {
    {"RIPEMD160", "", 1, "9c1185a5c5e9fc54612808977ee8f548b2258d31", Designers},
    {"RIPEMD160", "a", 1, "0bdc9d2d256b3ee9daae347be6f4dc835a467ffe", Designers},
    {"RIPEMD160", "abc", 1, "8eb208f7e05d987a9b044a8e98c6b087f15a0bfc", Designers},
    {"RIPEMD160", "message digest", 1, "5d0689ef49d2fae572b881b123a85ffa21595f36", Designers},
    {"RIPEMD160", "abcdefghijklmnopqrstuvwxyz", 1, "f71c27109c692c1b56bbdceb5b9d2865b3708dbc", Designers},
    {"RIPEMD160", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq", 1,
     "12a053384a9c0c88e405a06c27dcf49ada62eb2b", Designers},
    {"RIPEMD160", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
     "b0e20b6e3116640286ed3a87a5713079b21f5189", Designers},
    {"RIPEMD160", "1234567890", 8, "9b752e45573d4b39f4dbd3323cab82bf63326bfb", Designers},
    {"RIPEMD160", "a", 1000000, "52783243c1697bdbe16d37f97f68f08325dc1528", Designers},
};

// Ripemd160 prefixes each case's name, so a failure shows which table it came from.
INSTANTIATE_TEST_SUITE_P(Ripemd160, KnownAnswer, testing::ValuesIn(Ripemd160Answers));

}  // namespace
