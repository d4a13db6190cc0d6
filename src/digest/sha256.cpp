// SHA-256, FIPS 180-4.
#include "backend.h"
#include "bytes.h"
#include "modules.h"
#include "sha256_constants.h"
#include "sha2_round.h"
#include "sha_ni.h"
#include "sha_vector.h"
#include "stream.h"

namespace {

// FIPS 180-4, 4.1.2.
inline std::uint32_t SmallSigma0(std::uint32_t x) { return sha2::Ror(x, 7) ^ sha2::Ror(x, 18) ^ (x >> 3); }
inline std::uint32_t SmallSigma1(std::uint32_t x) { return sha2::Ror(x, 17) ^ sha2::Ror(x, 19) ^ (x >> 10); }

// Keeps the chaining value in a local copy for all count blocks and writes it back to state only
// at the end; with count 0 the loop is skipped and state is rewritten unchanged. Each 64-byte
// block runs 64 steps.
void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t chain[8];
  for (int i = 0; i < 8; ++i) chain[i] = state[i];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t w[64];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE32(blocks + 4 * t);
    // Word t uses words t-2, t-7, t-15 and t-16, so the words must be filled in rising order; t =
    // 16, for instance, reads w[14], w[9], w[1] and w[0].
    for (int t = 16; t < 64; ++t) w[t] = SmallSigma1(w[t - 2]) + w[t - 7] + SmallSigma0(w[t - 15]) + w[t - 16];

    std::uint32_t a = chain[0], b = chain[1], c = chain[2], d = chain[3];
    std::uint32_t e = chain[4], f = chain[5], g = chain[6], h = chain[7];
    // Step carries b ^ c from one step to the next, so it must be seeded from this block's own b
    // and c before the first step.
    std::uint32_t bc = b ^ c;
    // Eight calls of eight steps: each call returns the working words to their names, and kw(i)
    // picks K and W of step t + i.
    for (int t = 0; t < 64; t += 8)
      sha2::EightSteps(a, b, c, d, e, f, g, h, bc, [&](int i) { return Sha256K[t + i] + w[t + i]; });
    sha2::AddWorkingWords(chain, a, b, c, d, e, f, g, h);
  }
  for (int i = 0; i < 8; ++i) state[i] = chain[i];
}

}  // namespace

namespace {

constexpr TCompressForm Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"SHA-NI", Sha256CompressShaNi, CpuRunsShaNi},
    {"AVX2", Sha256CompressAvx2, CpuRunsAvx2},
    {"SSSE3", Sha256CompressSsse3, CpuRunsSsse3},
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
