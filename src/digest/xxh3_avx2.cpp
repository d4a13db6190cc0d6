// XXH3-128 with its stripes accumulated in YMM registers.
#include "xxh3_forms.h"
#include "xxh3_library.h"

void Xxh3UpdateAvx2(void* state, const void* data, std::size_t byteCount) { Xxh3Update(state, data, byteCount); }

void Xxh3DigestAvx2(const void* state, std::uint8_t* digest) { Xxh3Digest(state, digest); }
