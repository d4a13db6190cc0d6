// The Keccak sponge (Keccak reference 3.0): pad10*1, no domain bits.
#include "keccak_n.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "backend.h"
#include "cpu.h"

namespace {

#if VELTRANE_NATIVE_DIGESTS
bool CpuRunsAvx512(const TCpuFeatures& cpu) { return cpu.Avx512; }
bool CpuRunsBmi2(const TCpuFeatures& cpu) { return cpu.Bmi2; }
#endif

constexpr TKeccakForm Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"AVX-512", KeccakAbsorbAvx512, CpuRunsAvx512},
    {"BMI2", KeccakAbsorbBmi2, CpuRunsBmi2},
#endif
    {"portable", KeccakAbsorbPortable, nullptr},
};

}  // namespace

// Constant-initialised and portable until start-up chooses, so a digest
// taken during another file's static start-up still works.
TKeccakBackend KeccakBackend{"Keccak-256", Forms, KeccakAbsorbPortable, "portable"};

namespace {

struct TRate final {
  std::int32_t HashBits;
  std::int32_t Rate;
};

// Capacity is twice the output length; 0 is Keccak's default sponge, which fixes none.
constexpr TRate Rates[] = {{0, 1024}, {224, 1152}, {256, 1088}, {384, 832}, {512, 576}};

constexpr std::int32_t Width = 1600;

int RateLanes(const TKeccakState& s) { return s.Rate / 64; }

void Permute(TKeccakState& s) { KeccakBackend.Active(s.Lanes, nullptr, 1, 0); }

// Lanes are held as little-endian bytes, so the first Rate bits of the state
// are its first Rate / 8 bytes.
void ExtractBlock(TKeccakState& s) {
  std::memcpy(s.Queue, s.Lanes, static_cast<std::size_t>(s.Rate / 8));
  s.SqueezeBits = s.Rate;
}

void SetQueueBit(TKeccakState& s, std::int32_t bit) {
  s.Queue[bit / 8] = static_cast<std::uint8_t>(s.Queue[bit / 8] | (1u << (bit % 8)));
}

TKeccakResult SpongeInit(TKeccakState& s, std::int32_t rate, std::int32_t capacity) {
  if (rate + capacity != Width || rate <= 0 || rate >= Width || rate % 64 != 0) return krFail;
  s = TKeccakState{};
  s.Rate = rate;
  s.Capacity = capacity;
  return krSuccess;
}

void SpongeAbsorbQueue(TKeccakState& s) {
  KeccakBackend.Active(s.Lanes, s.Queue, 1, RateLanes(s));
  s.QueuedBits = 0;
}

// n in bits; only the last call of a message may end in a partial byte,
// whose bits are the low ones of its last byte.
TKeccakResult SpongeAbsorb(TKeccakState& s, const std::uint8_t* data, std::int32_t n) {
  if (s.QueuedBits % 8 != 0 || s.Squeezing != 0) return krFail;
  std::int32_t i = 0;
  while (i < n) {
    if (s.QueuedBits == 0 && n >= s.Rate && i <= n - s.Rate) {
      // Whole blocks straight from the caller's data: no copy through Queue.
      const std::int32_t blocks = (n - i) / s.Rate;
      KeccakBackend.Active(s.Lanes, data + i / 8, static_cast<std::size_t>(blocks), RateLanes(s));
      i += blocks * s.Rate;
      continue;
    }
    const std::int32_t p = std::min(n - i, s.Rate - s.QueuedBits);
    const std::int32_t q = p % 8;
    std::memcpy(s.Queue + s.QueuedBits / 8, data + i / 8, static_cast<std::size_t>((p - q) / 8));
    s.QueuedBits += p - q;
    i += p - q;
    if (s.QueuedBits == s.Rate) SpongeAbsorbQueue(s);
    if (q > 0) {
      s.Queue[s.QueuedBits / 8] = static_cast<std::uint8_t>(data[i / 8] & ((1u << q) - 1));
      s.QueuedBits += q;
      i += q;
    }
  }
  return krSuccess;
}

// pad10*1: a 1 bit after the message, zeros, and a 1 in the block's last bit.
void SpongePad(TKeccakState& s) {
  const std::int32_t blockBytes = s.Rate / 8;
  if (s.QueuedBits + 1 == s.Rate) {
    // Room for the first 1 only: it closes this block, the last 1 needs another.
    SetQueueBit(s, s.QueuedBits);
    SpongeAbsorbQueue(s);
    std::memset(s.Queue, 0, static_cast<std::size_t>(blockBytes));
  } else {
    const std::int32_t used = (s.QueuedBits + 7) / 8;
    std::memset(s.Queue + used, 0, static_cast<std::size_t>(blockBytes - used));
    SetQueueBit(s, s.QueuedBits);
  }
  SetQueueBit(s, s.Rate - 1);
  SpongeAbsorbQueue(s);
  ExtractBlock(s);
  s.Squeezing = 1;
}

TKeccakResult SpongeSqueeze(TKeccakState& s, std::uint8_t* out, std::int32_t n) {
  if (s.Squeezing == 0) SpongePad(s);
  if (n % 8 != 0) return krFail;
  for (std::int32_t i = 0; i < n;) {
    if (s.SqueezeBits == 0) {
      Permute(s);
      ExtractBlock(s);
    }
    const std::int32_t p = std::min(s.SqueezeBits, n - i);
    std::memcpy(out + i / 8, s.Queue + (s.Rate - s.SqueezeBits) / 8, static_cast<std::size_t>(p / 8));
    s.SqueezeBits -= p;
    i += p;
  }
  return krSuccess;
}

}  // namespace

TKeccakResult KeccakInit(TKeccakState& state, std::int32_t hashBits) {
  const auto* entry =
      std::find_if(std::begin(Rates), std::end(Rates), [hashBits](const TRate& r) { return r.HashBits == hashBits; });
  if (entry == std::end(Rates)) return krBadHashLength;
  const TKeccakResult result = SpongeInit(state, entry->Rate, Width - entry->Rate);
  state.OutputBits = hashBits;
  return result;
}

TKeccakResult KeccakUpdate(TKeccakState& state, const void* data, std::int32_t bitLength) {
  if (bitLength < 0) return krFail;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  const std::int32_t k = bitLength % 8;
  if (k == 0) return SpongeAbsorb(state, bytes, bitLength);
  if (const TKeccakResult r = SpongeAbsorb(state, bytes, bitLength - k); r != krSuccess) return r;
  // The partial byte's bits are its most significant ones; the sponge takes
  // message bits from the least significant end.
  const auto last = static_cast<std::uint8_t>(bytes[bitLength / 8] >> (8 - k));
  return SpongeAbsorb(state, &last, k);
}

TKeccakResult KeccakFinal(TKeccakState& state, std::uint8_t* digest) {
  return SpongeSqueeze(state, digest, state.OutputBits);
}
