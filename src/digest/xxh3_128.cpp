/*
 * Offers XXH3-128 from libxxhash in several compiled forms, each an update and digest pair with an
 * optional CPU test, listed in Forms from widest vectors down to the portable pair, which needs no
 * test. Xxh3Backend holds the pair in use as Active. TXxh3Digest owns a library-allocated state
 * and sends each Update and Finish through whatever pair is Active at that call. Xxh3DigestThrough
 * runs one given pair over a buffer on a stack state of its own.
 */
#include "xxh3_128.h"

// The baseline build's own form: SSE2 on x86-64, which every such processor has.
#include <string.h>

#include <new>

#include "backend.h"
#include "xxh3_library.h"

namespace {

#if VELTRANE_NATIVE_DIGESTS
bool CpuRunsAvx512(const TCpuFeatures& cpu) { return cpu.Avx512; }
bool CpuRunsAvx2(const TCpuFeatures& cpu) { return cpu.Avx2; }
#endif

constexpr TXxh3Form Forms[] = {
#if VELTRANE_NATIVE_DIGESTS
    {"AVX-512", {Xxh3UpdateAvx512, Xxh3DigestAvx512}, CpuRunsAvx512},
    {"AVX2", {Xxh3UpdateAvx2, Xxh3DigestAvx2}, CpuRunsAvx2},
#endif
    {"portable", {Xxh3Update, Xxh3Digest}, nullptr},
};

}  // namespace

// Constant-initialised and portable until start-up chooses.
TXxh3Backend Xxh3Backend{"XXH3-128", Forms, {Xxh3Update, Xxh3Digest}, "portable"};

void Xxh3DigestThrough(const TXxh3Code& code, const std::uint8_t* data, std::size_t byteCount, std::size_t piece,
                       std::uint8_t* digest) {
  XXH3_state_t state;
  // A stack-allocated XXH3 state must be initialised this way before its first reset.
  XXH3_INITSTATE(&state);
  XXH3_128bits_reset(&state);
  // The last piece takes what is left: 10 bytes in pieces of 4 give updates of 4, 4 and 2, and 0
  // bytes give no update at all, only the digest of empty input.
  for (std::size_t at = 0; at < byteCount; at += piece)
    code.Update(&state, data + at, piece < byteCount - at ? piece : byteCount - at);
  code.Digest(&state, digest);
}

namespace {

struct TFreeXxh3State final {
  // It holds the bytes of the last incomplete stripe of the file.
  void operator()(XXH3_state_t* state) const {
    // Zeroed before the library frees it, so those file bytes do not stay behind in freed memory.
    explicit_bzero(state, sizeof *state);
    XXH3_freeState(state);
  }
};

class TXxh3Digest final : public TOwnStateDigest {
 public:
  // The library allocates the state itself: it must be 64-byte aligned.
  TXxh3Digest() : state_(XXH3_createState()) {
    if (!state_) throw std::bad_alloc();
    Start();
  }

  TXxh3Digest(const TXxh3Digest& other) : state_(XXH3_createState()) {
    if (!state_) throw std::bad_alloc();
    // The copy takes the buffered bytes and lengths too, so it goes on with the same stream
    // instead of starting again.
    XXH3_copyState(state_.get(), other.state_.get());
  }

  void Start() override { XXH3_128bits_reset(state_.get()); }

  void Update(const void* data, std::size_t byteCount) override {
    Xxh3Backend.Active.Update(state_.get(), data, byteCount);
  }

  void Finish(TDigest& digest) override { Xxh3Backend.Active.Digest(state_.get(), digest); }

  std::unique_ptr<TOwnStateDigest> Copy() const override { return std::make_unique<TXxh3Digest>(*this); }

  int DigestLength() const override { return Xxh3DigestLength; }
  std::string_view ListName() const override { return Xxh3ListName; }

 private:
  std::unique_ptr<XXH3_state_t, TFreeXxh3State> state_;
};

}  // namespace

std::unique_ptr<TOwnStateDigest> MakeXxh3Digest() { return std::make_unique<TXxh3Digest>(); }
