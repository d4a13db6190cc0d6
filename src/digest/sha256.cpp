// SHA-256, FIPS 180-4.
#include "backend.h"
#include "bytes.h"
#include "modules.h"
#include "sha256_constants.h"
#include "sha_ni.h"
#include "stream.h"

namespace {

// FIPS 180-4, 4.1.2. Majority is a sum of two disjoint bit sets, so its
// terms can be added separately, off each other's chain.
inline std::uint32_t Choose(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
inline std::uint32_t Majority(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) + (z & (x ^ y)); }
inline std::uint32_t BigSigma0(std::uint32_t x) { return std::rotr(x, 2) ^ std::rotr(x, 13) ^ std::rotr(x, 22); }
inline std::uint32_t BigSigma1(std::uint32_t x) { return std::rotr(x, 6) ^ std::rotr(x, 11) ^ std::rotr(x, 25); }
inline std::uint32_t SmallSigma0(std::uint32_t x) { return std::rotr(x, 7) ^ std::rotr(x, 18) ^ (x >> 3); }
inline std::uint32_t SmallSigma1(std::uint32_t x) { return std::rotr(x, 17) ^ std::rotr(x, 19) ^ (x >> 10); }

// One step: h becomes the new a and d the new e; the caller renames the rest.
inline void Step(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t& d, std::uint32_t e, std::uint32_t f,
                 std::uint32_t g, std::uint32_t& h, std::uint32_t kw) {
  h += BigSigma1(e) + Choose(e, f, g) + kw;
  d += h;
  h += BigSigma0(a) + Majority(a, b, c);
}

void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t chain[8];
  for (int i = 0; i < 8; ++i) chain[i] = state[i];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE32(blocks + 4 * t);
    for (int t = 16; t < 64; ++t) w[t] = SmallSigma1(w[t - 2]) + w[t - 7] + SmallSigma0(w[t - 15]) + w[t - 16];

    std::uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];
    std::uint32_t e = chain[4], f = chain[5], g = chain[6], h = chain[7];
    // Eight steps per pass bring the working words back to their places, so
    // nothing is moved between steps.
    for (int t = 0; t < 64; t += 8) {
      Step(a, b, c, d, e, f, g, h, Sha256K[t] + w[t]);
      Step(h, a, b, c, d, e, f, g, Sha256K[t + 1] + w[t + 1]);
      Step(g, h, a, b, c, d, e, f, Sha256K[t + 2] + w[t + 2]);
      Step(f, g, h, a, b, c, d, e, Sha256K[t + 3] + w[t + 3]);
      Step(e, f, g, h, a, b, c, d, Sha256K[t + 4] + w[t + 4]);
      Step(d, e, f, g, h, a, b, c, Sha256K[t + 5] + w[t + 5]);
      Step(c, d, e, f, g, h, a, b, Sha256K[t + 6] + w[t + 6]);
      Step(b, c, d, e, f, g, h, a, Sha256K[t + 7] + w[t + 7]);
    }
    chain[0] += a;
    chain[1] += b;
    chain[2] += c;
    chain[3] += d;
    chain[4] += e;
    chain[5] += f;
    chain[6] += g;
    chain[7] += h;
  }
  for (int i = 0; i < 8; ++i) state[i] = chain[i];
}

}  // namespace

namespace {

constexpr TCompressForm Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"SHA-NI", Sha256CompressShaNi, CpuRunsShaNi},
#endif
    {"portable", CompressBlocks, nullptr},
};

}  // namespace

TCompressBackend Sha256Backend{"SHA-256", Forms, CompressBlocks, "portable"};

namespace {

struct Sha256 final {
  static constexpr TDigestShape Shape{64, 56, TLengthLayout::BigEndian64, TOutputOrder::BigEndianWords, 32};
  // FIPS 180-4, 5.3.3: H0 to H7.
  static constexpr std::array<std::uint32_t, 8> Initial{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                                        0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
  static constexpr TCompress Compress = CompressThrough<Sha256Backend>;
};

constexpr std::uint32_t Oid[] = {2, 16, 840, 1, 101, 3, 4, 2, 1};
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Sha256>(daSHA256, "SHA256", Oid);

}  // namespace

void StartSHA256() { RegisterDigest(daSHA256, &Descriptor); }
