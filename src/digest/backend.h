#pragma once
// Digests with CPU-specific compression code keep it beside their portable
// form; one switch chooses for all of them, once at start-up and in tests.

#include <span>

#include "keccak_f1600.h"
#include "stream.h"

template <class Fn>
struct TBackend {
  const char* Name;  // the digest, for reports
  Fn Portable;
  Fn Native;  // nullptr when the build leaves CPU-specific code out
  bool (*CpuSupports)();
  Fn Active;  // what the digest's code calls
};

using TCompressBackend = TBackend<TCompress>;
// Keccak-256 has no descriptor and no compression function, but its
// permutation is chosen by the same switch.
using TKeccakBackend = TBackend<TKeccakAbsorb>;

// The Compress of a digest whose code its backend entry chooses.
template <TCompressBackend& Backend>
void CompressThrough(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  Backend.Active(state, blocks, count);
}

// Native code wherever the processor supports it, or the portable code
// everywhere. Returns whether any native code is now active.
bool SelectDigestBackends(bool native);

// Every registered digest that has a native form, with its current choice.
std::span<TCompressBackend* const> DigestBackends();
