#include "backend.h"

extern TCompressBackend Sha1Backend;
extern TCompressBackend Sha256Backend;
extern TCompressBackend Sha512Backend;
extern TCompressBackend WhirlpoolBackend;
extern TKeccakBackend KeccakBackend;

namespace {

TCompressBackend* const Backends[] = {&Sha1Backend, &Sha256Backend, &Sha512Backend, &WhirlpoolBackend};

template <class Fn>
bool Choose(TBackend<Fn>& b, bool native) {
  const bool useNative = native && b.Native != nullptr && b.CpuSupports && b.CpuSupports();
  b.Active = useNative ? b.Native : b.Portable;
  return useNative;
}

}  // namespace

bool SelectDigestBackends(bool native) {
  bool any = Choose(KeccakBackend, native);
  for (TCompressBackend* b : Backends) any = Choose(*b, native) || any;
  return any;
}

std::span<TCompressBackend* const> DigestBackends() { return Backends; }
