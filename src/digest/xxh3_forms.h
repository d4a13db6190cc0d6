#pragma once
// XXH3-128's forms: libxxhash's own code, compiled once per instruction set
// from its header, so that VELTRANE_CPU_MASK and the trial choose among them
// as they do for the other digests. The state is the library's
// XXH3_state_t, passed as untyped memory so that only the files compiling
// the library see its header.

#include <cstddef>
#include <cstdint>

inline constexpr int Xxh3DigestLength = 16;

struct TXxh3Code {
  void (*Update)(void* state, const void* data, std::size_t byteCount);
  // The digest of the bytes so far in its canonical byte order, high half first.
  void (*Digest)(const void* state, std::uint8_t* digest);
  bool operator==(const TXxh3Code&) const = default;
};

// The digest of `byteCount` bytes fed to `code` in pieces of `piece` bytes,
// from a state of its own: for the trial between the forms, and for tests.
void Xxh3DigestThrough(const TXxh3Code& code, const std::uint8_t* data, std::size_t byteCount, std::size_t piece,
                       std::uint8_t* digest);

// Present only when the build has CPU-specific code.
void Xxh3UpdateAvx512(void* state, const void* data, std::size_t byteCount);
void Xxh3DigestAvx512(const void* state, std::uint8_t* digest);
void Xxh3UpdateAvx2(void* state, const void* data, std::size_t byteCount);
void Xxh3DigestAvx2(const void* state, std::uint8_t* digest);
