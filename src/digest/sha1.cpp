// SHA-1, FIPS 180-4.
#include "backend.h"
#include "bytes.h"
#include "modules.h"
#include "sha1_round.h"
#include "sha_ni.h"
#include "sha_vector.h"
#include "stream.h"

namespace {

void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t h0 = state[0], h1 = state[1], h2 = state[2], h3 = state[3], h4 = state[4];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE32(blocks + 4 * t);
    // Three words per pass, none depending on another. Written one word per
    // pass, GCC packs the recurrence two words at a time, and every load then
    // straddles two earlier stores and stalls: the compression ran three times slower.
    auto expand = [&w](int t) { w[t] = sha1::Rol(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1); };
    for (int t = 16; t < 79; t += 3) {
      expand(t);
      expand(t + 1);
      expand(t + 2);
    }
    expand(79);

    std::uint32_t a = h0, b = h1, c = h2, d = h3, e = h4;
#pragma GCC unroll 16
    for (int pass = 0; pass < 16; ++pass)
      sha1::Pass(a, b, c, d, e, pass, [&w](int t) { return w[t] + sha1::K[t / 20]; });

    h0 += a;
    h1 += b;
    h2 += c;
    h3 += d;
    h4 += e;
  }
  state[0] = h0;
  state[1] = h1;
  state[2] = h2;
  state[3] = h3;
  state[4] = h4;
}

constexpr TCompressForm Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"SHA-NI", Sha1CompressShaNi, CpuRunsShaNi},
    {"AVX2", Sha1CompressAvx2, CpuRunsAvx2},
    {"SSSE3", Sha1CompressSsse3, CpuRunsSsse3},
#endif
    {"portable", CompressBlocks, nullptr},
};

}  // namespace

TCompressBackend Sha1Backend{"SHA-1", Forms, CompressBlocks, "portable"};

namespace {

struct Sha1 final {
  static constexpr TDigestShape Shape{64, 56, TLengthLayout::BigEndian64, TOutputOrder::BigEndianWords, 20};
  // FIPS 180-4, 5.3.1: H0 to H4.
  static constexpr std::array<std::uint32_t, 5> Initial{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  static constexpr TCompress Compress = CompressThrough<Sha1Backend>;
};

constexpr std::uint32_t Oid[] = {1, 3, 14, 3, 2, 26};
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Sha1>(daSHA1, "SHA1", Oid);

}  // namespace

void StartSHA1() { RegisterDigest(daSHA1, &Descriptor); }
