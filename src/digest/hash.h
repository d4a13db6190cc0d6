#pragma once
// The digest registry: numbered, constant descriptors that carry each digest's
// operations, and the one streaming context that all registered digests share.

#include <cstddef>
#include <cstdint>
#include <string_view>

using TDigestAlgo = std::uint8_t;

inline constexpr TDigestAlgo daMD5 = 1;
inline constexpr TDigestAlgo daRIPEMD160 = 2;
inline constexpr TDigestAlgo daSHA1 = 3;
inline constexpr TDigestAlgo daCRC32 = 4;  // for the lists that hold it; no digest against tampering
inline constexpr TDigestAlgo daSHA256 = 5;
inline constexpr TDigestAlgo daSHA512 = 7;
inline constexpr TDigestAlgo daWhirlpool = 8;
// Keeps its own state, too large for TDigestContext: reached through TDigestStream.
inline constexpr TDigestAlgo daBLAKE3 = 9;
// Kept outside the registry by its state's size; TDigestStream reaches it.
inline constexpr TDigestAlgo daXXH3_128 = 10;

// Slots 0..10; numbers without a digest stay empty.
inline constexpr int DigestSlotCount = 11;

inline constexpr std::uint16_t DigestSignature = 0x3D7A;
inline constexpr std::uint32_t DigestVersion = 0x00010005;

// Room for the longest digest; Final writes the first DigestLength bytes.
using TDigest = std::uint8_t[64];

struct TDigestContext {
  std::uint32_t State[16];    // chaining value; unused words stay zero
  std::uint32_t BitCount[4];  // message bits so far, least significant word first
  std::uint8_t Buffer[128];   // bytes of the current incomplete block
  std::int32_t Fill;          // bytes held in Buffer, 0..BlockLength-1 between calls
};

using TDigestInit = void (*)(TDigestContext& context);
using TDigestUpdate = void (*)(TDigestContext& context, const void* data, std::int32_t byteCount);
using TDigestFinal = void (*)(TDigestContext& context, TDigest& digest);
using TDigestFinalWithBits = void (*)(TDigestContext& context, TDigest& digest, std::uint8_t bits,
                                      std::int32_t bitCount);

struct TDigestDescriptor {
  std::uint16_t Signature;     // always DigestSignature
  std::uint16_t RecordSize;    // sizeof(TDigestDescriptor)
  std::uint32_t Version;       // always DigestVersion
  std::uint16_t BlockLength;   // bytes per compression block
  std::uint16_t DigestLength;  // bytes of digest that Final produces
  TDigestInit Init;
  TDigestFinal Final;
  TDigestUpdate Update;
  std::uint32_t Algo;  // the digest's TDigestAlgo, widened
  char AlgoName[20];   // length byte, then up to 19 characters, zero-filled
  const std::uint32_t* OidArcs;
  std::uint32_t OidArcCount;
  TDigestFinalWithBits FinalWithBits;
  std::uint8_t Reserved[20];  // zero
};

// Enters the descriptor under `algo` if it passes every check; otherwise does nothing.
void RegisterDigest(TDigestAlgo algo, const TDigestDescriptor* descriptor);

// The descriptor registered under `algo`, or nullptr.
const TDigestDescriptor* FindDigest(TDigestAlgo algo);

// The descriptor's AlgoName without its length byte.
std::string_view AlgoNameOf(const TDigestDescriptor& descriptor);
