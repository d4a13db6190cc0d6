#include "backend.h"

extern TCompressBackend Sha1Backend;
extern TCompressBackend Sha256Backend;
extern TCompressBackend Sha512Backend;
extern TCompressBackend WhirlpoolBackend;

namespace {
TCompressBackend* const Backends[] = {&Sha1Backend, &Sha256Backend, &Sha512Backend, &WhirlpoolBackend};
}

bool SelectDigestBackends(bool native) {
  bool any = false;
  for (TCompressBackend* b : Backends) {
    const bool useNative = native && b->Native != nullptr && b->CpuSupports && b->CpuSupports();
    b->Active = useNative ? b->Native : b->Portable;
    any = any || useNative;
  }
  return any;
}

std::span<TCompressBackend* const> DigestBackends() { return Backends; }
