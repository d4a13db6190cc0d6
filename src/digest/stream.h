#pragma once
// The streaming frame shared by the six registered digests: buffering of
// incomplete blocks, bit counting, padding, the length field, output and wiping.
// A digest module supplies only its shape, initial state and compression.

#include <array>
#include <cstring>

#include "hash.h"

// Compresses `count` whole blocks into the chaining value held in State.
using TCompress = void (*)(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count);

enum class TLengthLayout : std::uint8_t {
  LittleEndian64,  // MD5, RIPEMD-160: bytes 56-63, low word first
  BigEndian64,     // SHA-1, SHA-256: bytes 56-63, high word first
  BigEndian128,    // SHA-512: bytes 112-127
  BigEndian256,    // Whirlpool: bytes 32-63, upper 128 bits zero
};

enum class TOutputOrder : std::uint8_t {
  LittleEndianWords,  // 32-bit State words, each little-endian
  BigEndianWords,     // 32-bit State words, each big-endian
  BigEndianLongs,     // 64-bit words stored low word first, each written big-endian
  StateBytes,         // State's bytes as they stand
};

struct TDigestShape {
  std::uint16_t BlockLength;
  std::uint16_t LengthThreshold;  // a padding byte at or past this needs one more block
  TLengthLayout Length;
  TOutputOrder Output;
  std::uint16_t DigestLength;
};

void StreamUpdate(const TDigestShape& shape, TCompress compress, TDigestContext& context, const void* data,
                  std::int32_t byteCount);
void StreamFinal(const TDigestShape& shape, TCompress compress, TDigestContext& context, TDigest& digest,
                 std::uint8_t bits, std::int32_t bitCount);

// The four operations of a registered digest, made from a traits class that
// holds its Shape, its Initial state words and its Compress function.
template <class Traits>
struct TStreamOps final {
  static void Init(TDigestContext& context) {
    std::memset(&context, 0, sizeof context);
    // Whirlpool starts from all zeros and has no initial words to copy.
    if constexpr (Traits::Initial.size() > 0)
      std::memcpy(context.State, Traits::Initial.data(), sizeof Traits::Initial);
  }
  static void Update(TDigestContext& context, const void* data, std::int32_t byteCount) {
    StreamUpdate(Traits::Shape, Traits::Compress, context, data, byteCount);
  }
  static void FinalWithBits(TDigestContext& context, TDigest& digest, std::uint8_t bits, std::int32_t bitCount) {
    StreamFinal(Traits::Shape, Traits::Compress, context, digest, bits, bitCount);
  }
  static void Final(TDigestContext& context, TDigest& digest) { FinalWithBits(context, digest, 0, 0); }
};

// A descriptor record for a digest built on TStreamOps.
template <class Traits, std::size_t OidCount>
constexpr TDigestDescriptor MakeDescriptor(TDigestAlgo algo, std::string_view name,
                                           const std::uint32_t (&oid)[OidCount]) {
  TDigestDescriptor d{};
  d.Signature = DigestSignature;
  d.RecordSize = sizeof(TDigestDescriptor);
  d.Version = DigestVersion;
  d.BlockLength = Traits::Shape.BlockLength;
  d.DigestLength = Traits::Shape.DigestLength;
  d.Init = &TStreamOps<Traits>::Init;
  d.Final = &TStreamOps<Traits>::Final;
  d.Update = &TStreamOps<Traits>::Update;
  d.Algo = algo;
  d.AlgoName[0] = static_cast<char>(name.size());
  for (std::size_t i = 0; i < name.size(); ++i) d.AlgoName[i + 1] = name[i];
  d.OidArcs = oid;
  d.OidArcCount = OidCount;
  d.FinalWithBits = &TStreamOps<Traits>::FinalWithBits;
  return d;
}
