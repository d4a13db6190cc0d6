// Whirlpool, the final version (ISO/IEC 10118-3).
#include "backend.h"
#include "bytes.h"
#include "cpu.h"
#include "modules.h"
#include "stream.h"
#include "whirl512_tables.h"

#ifdef VELTRANE_NATIVE_DIGESTS
// whirl512_gfni.cpp: the whole 8 x 8 matrix in one AVX-512 register.
void CompressWhirlpoolGfni(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);
#endif

namespace {

using namespace whirlpool;

// C[k][x]: the row that S[x] in column k contributes to, i.e. S[x] times row
// k of the diffusion matrix. The eight 64-bit tables take 16 KiB, which
// stays in the first-level cache; the 32-bit half tables that would save
// half of it cost a second set of lookups and shifts on a 64-bit machine.
struct TRowTables final {
  std::uint64_t C[8][256];
};
constexpr TRowTables MakeRowTables() {
  TRowTables t{};
  for (int k = 0; k < 8; ++k)
    for (int x = 0; x < 256; ++x)
      for (int j = 0; j < 8; ++j)
        t.C[k][x] |= static_cast<std::uint64_t>(Mul(SBox.Value[x], DiffusionRow[(j - k) & 7])) << (8 * j);
  return t;
}
constexpr TRowTables Tables = MakeRowTables();

struct TMatrix final {
  std::uint64_t Row[8];
};

// The round function without its key: S-box, the cyclic shift of column k
// down by k rows, and the diffusion, as eight lookups per output row.
TMatrix Rho(const TMatrix& a) {
  const auto& c = Tables.C;
  TMatrix b;
  // Unrolled, every shift and row index below is a constant.
#pragma GCC unroll 8
  for (int i = 0; i < 8; ++i) {
    std::uint64_t row = c[0][a.Row[i] & 0xFF];
#pragma GCC unroll 7
    for (int k = 1; k < 8; ++k) row ^= c[k][(a.Row[(i - k) & 7] >> (8 * k)) & 0xFF];
    b.Row[i] = row;
  }
  return b;
}

// Miyaguchi-Preneel: H' = W_H(m) ^ H ^ m, the cipher keyed with H.
void CompressPortable(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  auto* stateBytes = reinterpret_cast<std::uint8_t*>(state);
  TMatrix hash;
  for (int i = 0; i < 8; ++i) hash.Row[i] = LoadLE64(stateBytes + 8 * i);
  for (; count > 0; --count, blocks += 64) {
    TMatrix message, key = hash, cipher;
    for (int i = 0; i < 8; ++i) {
      message.Row[i] = LoadLE64(blocks + 8 * i);
      cipher.Row[i] = message.Row[i] ^ hash.Row[i];
    }
    // One round of the block cipher W on the cipher state, after the key's own.
    const auto round = [&](int r) {
      key = Rho(key);
      key.Row[0] ^= RoundConstants.Row0[r];
      cipher = Rho(cipher);
      for (int i = 0; i < 8; ++i) cipher.Row[i] ^= key.Row[i];
    };
    for (int r = 0; r < Rounds; r += 2) {
      round(r);
      round(r + 1);
    }
    for (int i = 0; i < 8; ++i) hash.Row[i] ^= cipher.Row[i] ^ message.Row[i];
  }
  for (int i = 0; i < 8; ++i) StoreLE64(stateBytes + 8 * i, hash.Row[i]);
}

#ifdef VELTRANE_NATIVE_DIGESTS
bool CpuRunsGfni(const TCpuFeatures& cpu) { return cpu.Avx512 && cpu.Vbmi && cpu.Gfni; }
#endif

constexpr TCompressForm Forms[] = {
#ifdef VELTRANE_NATIVE_DIGESTS
    {"GFNI", CompressWhirlpoolGfni, CpuRunsGfni},
#endif
    {"portable", CompressPortable, nullptr},
};

}  // namespace

TCompressBackend WhirlpoolBackend{"Whirlpool", Forms, CompressPortable, "portable"};

namespace {

struct Whirlpool final {
  static constexpr TDigestShape Shape{64, 32, TLengthLayout::BigEndian256, TOutputOrder::StateBytes, 64};
  // The initial hash matrix is all zero, which Init's clearing already gives.
  static constexpr std::array<std::uint32_t, 0> Initial{};
  static constexpr TCompress Compress = CompressThrough<WhirlpoolBackend>;
};

constexpr std::uint32_t Oid[] = {1, 0, 10118, 3, 0, 55};
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Whirlpool>(daWhirlpool, "Whirlpool", Oid);

}  // namespace

void StartWhirl512() { RegisterDigest(daWhirlpool, &Descriptor); }
