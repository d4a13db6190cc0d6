#include "known_answer.h"

namespace {

// The FIPS 180-4 examples published by NIST, the empty message of the SHAVS
// short-message vectors, and the million-'a' message of FIPS 180-2; every
// value also agrees with `openssl dgst`.
constexpr std::string_view Fips = "FIPS 180-4 example (NIST CSRC)";
constexpr std::string_view Shavs = "NIST CAVP SHAVS short messages, Len = 0";
constexpr std::string_view MillionA = "FIPS 180-2, appendix A.3 (SHA-1) and B.3 (SHA-256)";
constexpr std::string_view TwoBlock = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";

const TKnownAnswer ShaAnswers[] = {
    {"SHA1", "abc", 1, "a9993e364706816aba3e25717850c26c9cd0d89d", Fips},
    {"SHA1", TwoBlock, 1, "84983e441c3bd26ebaae4aa1f95129e5e54670f1", Fips},
    {"SHA1", "", 1, "da39a3ee5e6b4b0d3255bfef95601890afd80709", Shavs},
    {"SHA1", "a", 1000000, "34aa973cd4c4daa4f61eeb2bdbad27316534016f", MillionA},
    {"SHA256", "abc", 1, "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", Fips},
    {"SHA256", TwoBlock, 1, "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1", Fips},
    {"SHA256", "", 1, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", Shavs},
    {"SHA256", "a", 1000000, "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0", MillionA},
};

INSTANTIATE_TEST_SUITE_P(Sha, KnownAnswer, testing::ValuesIn(ShaAnswers));

}  // namespace
