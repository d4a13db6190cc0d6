/*
 * Holds the MD5 known answers from RFC 1321's test suite, which the shared KnownAnswer test
 * digests whole, a byte per call and in pieces that straddle the 64-byte block.
 */
#include "known_answer.h"

namespace {

constexpr std::string_view Rfc = "RFC 1321, appendix A.5";

const TKnownAnswer Md5Answers[] = {
    {"MD5", "", 1, "d41d8cd98f00b204e9800998ecf8427e", Rfc},
    {"MD5", "a", 1, "0cc175b9c0f1b6a831c399e269772661", Rfc},
    {"MD5", "abc", 1, "900150983cd24fb0d6963f7d28e17f72", Rfc},
    {"MD5", "message digest", 1, "f96b697d7cb7938d525a2f31aaf161d0", Rfc},
    {"MD5", "abcdefghijklmnopqrstuvwxyz", 1, "c3fcd3d76192e4007dfb496cca67e13b", Rfc},
    {"MD5", "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", 1, "d174ab98d277d9f5a5611c2c9f419d9f",
     Rfc},
    {"MD5", "1234567890", 8, "57edf4a22be3c955ac49da2e2107b67a", Rfc},
};

// The last entry repeats "1234567890" eight times, giving the suite's 80-byte message.
INSTANTIATE_TEST_SUITE_P(Md5, KnownAnswer, testing::ValuesIn(Md5Answers));

}  // namespace
