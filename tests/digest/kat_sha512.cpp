/*
 * Holds SHA-512 known answers: two FIPS examples, the empty message and a million 'a' bytes. The
 * shared KnownAnswer test checks each one on every backend, however the message is fed.
 */
#include "known_answer.h"

namespace {

// Every value below was also checked with `openssl dgst -sha512`.
constexpr std::string_view Fips = "FIPS 180-4 worked examples (NIST, SHA512.pdf)";
// The empty message checks the padding alone, which fills exactly one 128-byte block.
constexpr std::string_view Shavs = "NIST SHAVS, SHA512ShortMsg.rsp, Len = 0";
constexpr std::string_view MillionA = "FIPS 180-2, appendix C.3";

// The second message is one string split over two literals and is 112 bytes long; 112 + 1 pad byte
// + 16 length bytes = 129, one more than the 128-byte block, so its padding needs a second block.
const TKnownAnswer Sha512Answers[] = {
    {"SHA512", "abc", 1,
     "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd"
     "454d4423643ce80e2a9ac94fa54ca49f",
     Fips},
    {"SHA512",
     "abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlmnopqrsmnopqrst"
     "nopqrstu",
     1,
     "8e959b75dae313da8cf4f72814fc143f8f7779c6eb9f7fa17299aeadb6889018501d289e4900f7e4331b99dec4b5433a"
     "c7d329eeb6dd26545e96e55b874be909",
     Fips},
    {"SHA512", "", 1,
     "cf83e1357eefb8bdf1542850d66d8007d620e4050b5715dc83f4a921d36ce9ce47d0d13c5d85f2b0ff8318d2877eec2f"
     "63b931bd47417a81a538327af927da3e",
     Shavs},
    {"SHA512", "a", 1000000,
     "e718483d0ce769644e2e42c7bc15b4638e1f98b13b2044285632a803afa973ebde0ff244877ea60a4cb0432ce577c31b"
     "eb009c5c2c49aa2e4eadb217ad8cc09b",
     MillionA},
};

// Sha512 prefixes each case's name, so a failure shows which table it came from.
INSTANTIATE_TEST_SUITE_P(Sha512, KnownAnswer, testing::ValuesIn(Sha512Answers));

}  // namespace
