// SHA-512, FIPS 180-4.
#include "backend.h"
#include "bytes.h"
#include "cpu.h"
#include "modules.h"
#include "sha2_round.h"
#include "sha512_constants.h"
#include "sha_vector.h"
#include "stream.h"

#ifdef VELTRANE_NATIVE_DIGESTS
// sha512_avx512.cpp: the same compression with the message schedule worked
// out for four blocks at a time in AVX-512 registers.
void CompressSha512Avx512(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

namespace {

std::uint64_t SmallSigma0(std::uint64_t x) { return sha2::Ror(x, 1) ^ sha2::Ror(x, 8) ^ (x >> 7); }
std::uint64_t SmallSigma1(std::uint64_t x) { return sha2::Ror(x, 19) ^ sha2::Ror(x, 61) ^ (x >> 6); }

// The same scheme as SHA-256's with 64-bit words: 128-byte blocks, 80 schedule words and ten calls
// of eight steps, with the chaining value held locally and written back to state only after the
// last block.
void CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint64_t h0[8];
  // state holds each 64-bit chaining word as two 32-bit words, low word first, the layout that
  // Initial below uses.
  for (int i = 0; i < 8; ++i) h0[i] = LoadStateLong(state, i);
  for (; count > 0; --count, blocks += 128) {
    std::uint64_t w[80];
    for (int t = 0; t < 16; ++t) w[t] = LoadBE64(blocks + 8 * t);
    // Word t reads words t-2, t-7, t-15 and t-16 (t = 16 reads w[14], w[9], w[1] and w[0]), so the
    // words are filled in rising order.
    for (int t = 16; t < 80; ++t) w[t] = SmallSigma1(w[t - 2]) + w[t - 7] + SmallSigma0(w[t - 15]) + w[t - 16];

    std::uint64_t a = h0[0], b = h0[1], c = h0[2], d = h0[3], e = h0[4], f = h0[5], g = h0[6], h = h0[7];
    std::uint64_t bc = b ^ c;
    // 80 is ten times eight, so ten calls cover every step and leave the working words back under
    // their own names.
    for (int t = 0; t < 80; t += 8)
      sha2::EightSteps(a, b, c, d, e, f, g, h, bc, [&](int i) { return sha512::K[t + i] + w[t + i]; });
    sha2::AddWorkingWords(h0, a, b, c, d, e, f, g, h);
  }
  for (int i = 0; i < 8; ++i) StoreStateLong(state, i, h0[i]);
}

#ifdef VELTRANE_NATIVE_DIGESTS
// The AVX-512 form runs its steps compiled with BMI2, so it is offered only when both features are
// reported.
bool CpuRunsAvx512(const TCpuFeatures& cpu) { return cpu.Avx512 && cpu.Bmi2; }
#endif

// The portable entry has no feature test and is kept whether or not native digests are built.
constexpr TCompressForm Forms[] = {
#ifdef VELTRANE_NATIVE_DIGESTS
    {"AVX-512", CompressSha512Avx512, CpuRunsAvx512},
    {"AVX2", Sha512CompressAvx2, CpuRunsAvx2},
    {"SSSE3", Sha512CompressSsse3, CpuRunsSsse3},
#endif
    {"portable", CompressPortable, nullptr},
};

}  // namespace

TCompressBackend Sha512Backend{"SHA-512", Forms, CompressPortable, "portable"};

namespace {

struct Sha512 final {
  static constexpr TDigestShape Shape{128, 112, TLengthLayout::BigEndian128, TOutputOrder::BigEndianLongs, 64};
  // FIPS 180-4, 5.3.5: H0..H7, each as its low 32-bit word then its high word.
  static constexpr std::array<std::uint32_t, 16> Initial{
      0xf3bcc908, 0x6a09e667, 0x84caa73b, 0xbb67ae85, 0xfe94f82b, 0x3c6ef372, 0x5f1d36f1, 0xa54ff53a,
      0xade682d1, 0x510e527f, 0x2b3e6c1f, 0x9b05688c, 0xfb41bd6b, 0x1f83d9ab, 0x137e2179, 0x5be0cd19,
  };
  static constexpr TCompress Compress = CompressThrough<Sha512Backend>;
};

constexpr std::uint32_t Oid[] = {2, 16, 840, 1, 101, 3, 4, 2, 3};
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Sha512>(daSHA512, "SHA512", Oid);

}  // namespace

void StartSHA512() { RegisterDigest(daSHA512, &Descriptor); }
