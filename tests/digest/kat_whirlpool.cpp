/*
 * Holds the Whirlpool known answers of ISO/IEC 10118-3, from the empty message up to a million
 * bytes. The shared KnownAnswer test runs every entry on each backend the machine can use, feeding
 * the message whole, a byte per call, and in pieces of the block length plus three, so both
 * single-block and multi-block paths are exercised.
 */
#include "known_answer.h"

namespace {

// The test vectors published with ISO/IEC 10118-3 for Whirlpool (the list in
// the designers' reference package, iso-test-vectors.txt). Every value was also
// checked with `openssl dgst -provider legacy -provider default -whirlpool`.
constexpr std::string_view Iso = "ISO/IEC 10118-3 test vectors (Whirlpool reference, iso-test-vectors.txt)";

// Whirlpool pads with a 0x80 byte and a 32-byte length field into 64-byte blocks. The 32-byte
// entry "abcdbcdecdefdefgefghfghighijhijk" needs 32 + 1 + 32 = 65 bytes, so its padding spills
// into a second block, while "1234567890" x8 is 80 bytes and leaves 16 + 1 + 32 = 49 in its last
// block, so it fits. The million-'a' entry takes 15625 full blocks before padding.
const TKnownAnswer WhirlpoolAnswers[] = {
    {"Whirlpool", "", 1,
     "19fa61d75522a4669b44e39c1d2e1726c530232130d407f89afee0964997f7a73e83be698b288febcf88e3e03c4f0757"
     "ea8964e59b63d93708b138cc42a66eb3",
     Iso},
    {"Whirlpool", "a", 1,
     "8aca2602792aec6f11a67206531fb7d7f0dff59413145e6973c45001d0087b42d11bc645413aeff63a42391a39145a59"
     "1a92200d560195e53b478584fdae231a",
     Iso},
    {"Whirlpool", "abc", 1,
     "4e2448a4c6f486bb16b6562c73b4020bf3043e3a731bce721ae1b303d97e6d4c7181eebdb6c57e277d0e34957114cbd6"
     "c797fc9d95d8b582d225292076d4eef5",
     Iso},
    {"Whirlpool", "message digest", 1,
     "378c84a4126e2dc6e56dcc7458377aac838d00032230f53ce1f5700c0ffb4d3b8421557659ef55c106b4b52ac5a4aaa6"
     "92ed920052838f3362e86dbd37a8903e",
     Iso},
    {"Whirlpool", "abcdefghijklmnopqrstuvwxyz", 1,
     "f1d754662636ffe92c82ebb9212a484a8d38631ead4238f5442ee13b8054e41b08bf2a9251c30b6a0b8aae86177ab4a6"
     "f68f673e7207865d5d9819a3dba4eb3b",
     Iso},
    {"Whirlpool", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1,
     "dc37e008cf9ee69bf11f00ed9aba26901dd7c28cdec066cc6af42e40f82f3a1e08eba26629129d8fb7cb57211b9281a6"
     "5517cc879d7b962142c65f5a7af01467",
     Iso},
    {"Whirlpool", "1234567890", 8,
     "466ef18babb0154d25b9d38a6414f5c08784372bccb204d6549c4afadb6014294d5bd8df2a6c44e538cd047b2681a51a"
     "2c60481e88c5a20b2c2a80cf3a9a083b",
     Iso},
    {"Whirlpool", "abcdbcdecdefdefgefghfghighijhijk", 1,
     "2a987ea40f917061f5d6f0a0e4644f488a7a5a52deee656207c562f988e95c6916bdc8031bc5be1b7b947639fe050b56"
     "939baaa0adff9ae6745b7b181c3be3fd",
     Iso},
    {"Whirlpool", "a", 1000000,
     "0c99005beb57eff50a7cf005560ddf5d29057fd86b20bfd62deca0f1ccea4af51fc15490eddc47af32bb2b66c34ff9ad"
     "8c6008ad677f77126953b226e4ed8b01",
     Iso},
};

// Whirlpool prefixes each case's name, so a failure shows which table it came from.
INSTANTIATE_TEST_SUITE_P(Whirlpool, KnownAnswer, testing::ValuesIn(WhirlpoolAnswers));

}  // namespace
