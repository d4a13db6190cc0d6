#pragma once
// Digests with CPU-specific compression code keep it beside their portable
// form; one switch chooses for all of them, once at start-up and in tests.

#include <span>

#include "stream.h"

struct TCompressBackend {
  const char* Name;       // the digest, for reports
  TCompress Portable;
  TCompress Native;       // nullptr when the build leaves CPU-specific code out
  bool (*CpuSupports)();
  TCompress Active;       // what the digest's Compress calls
};

// Native code wherever the processor supports it, or the portable code
// everywhere. Returns whether any native code is now active.
bool SelectDigestBackends(bool native);

// Every digest that has a native form, with its current choice.
std::span<TCompressBackend* const> DigestBackends();
