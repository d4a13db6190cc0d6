// SHA-1, FIPS 180-4.
#include "backend.h"
#include "bytes.h"
#include "modules.h"
#include "sha_ni.h"
#include "stream.h"

namespace {

// FIPS 180-4, 4.1.1. Majority is a sum of two disjoint bit sets, so its
// terms can be added separately, off each other's chain.
inline std::uint32_t Choose(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
inline std::uint32_t Parity(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t Majority(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & y) + (z & (x ^ y)); }

template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t), std::uint32_t K>
inline void Step(std::uint32_t a, std::uint32_t& b, std::uint32_t c, std::uint32_t d, std::uint32_t& e,
                 std::uint32_t w) {
  // a, the newest word, comes last so the other terms are summed while it is made.
  e += w + K + Fn(b, c, d);
  e += std::rotl(a, 5);
  b = std::rotl(b, 30);
}

// Twenty steps with one function and constant. Five steps per pass bring the
// working words back to their places, so nothing is moved between steps.
template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t), std::uint32_t K>
inline void Group(std::uint32_t& a, std::uint32_t& b, std::uint32_t& c, std::uint32_t& d, std::uint32_t& e,
                  const std::uint32_t* w) {
  for (int t = 0; t < 20; t += 5) {
    Step<Fn, K>(a, b, c, d, e, w[t]);
    Step<Fn, K>(e, a, b, c, d, w[t + 1]);
    Step<Fn, K>(d, e, a, b, c, w[t + 2]);
    Step<Fn, K>(c, d, e, a, b, w[t + 3]);
    Step<Fn, K>(b, c, d, e, a, w[t + 4]);
  }
}

void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t h0 = state[0], h1 = state[1], h2 = state[2], h3 = state[3], h4 = state[4];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE32(blocks + 4 * t);
    // Three words per pass, none depending on another. Written one word per
    // pass, GCC packs the recurrence two words at a time, and every load then
    // straddles two earlier stores and stalls: the compression ran three times slower.
    auto expand = [&w](int t) { w[t] = std::rotl(w[t - 3] ^ w[t - 8] ^ w[t - 14] ^ w[t - 16], 1); };
    for (int t = 16; t < 79; t += 3) {
      expand(t);
      expand(t + 1);
      expand(t + 2);
    }
    expand(79);

    std::uint32_t a = h0, b = h1, c = h2, d = h3, e = h4;
    Group<Choose, 0x5a827999>(a, b, c, d, e, w);
    Group<Parity, 0x6ed9eba1>(a, b, c, d, e, w + 20);
    Group<Majority, 0x8f1bbcdc>(a, b, c, d, e, w + 40);
    Group<Parity, 0xca62c1d6>(a, b, c, d, e, w + 60);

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

}  // namespace

namespace {

constexpr TCompressForm Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"SHA-NI", Sha1CompressShaNi, CpuRunsShaNi},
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
