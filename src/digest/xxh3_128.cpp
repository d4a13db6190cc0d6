#include "xxh3_128.h"

// The state's layout, for wiping it before it goes.
#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>
// The library's plain functions are built for the baseline x86-64 (SSE2);
// its dispatching ones pick AVX2 or AVX-512 at run time, as xxhsum does, and
// take half the processor time on one that has them.
#if VELTRANE_NATIVE_DIGESTS
#include <xxh_x86dispatch.h>
#endif

#include <string.h>

#include <new>

namespace {

struct TFreeXxh3State final {
  // It holds the bytes of the last incomplete stripe of the file.
  void operator()(XXH3_state_t* state) const {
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
    XXH3_copyState(state_.get(), other.state_.get());
  }

  void Start() override { XXH3_128bits_reset(state_.get()); }

  void Update(const void* data, std::size_t byteCount) override {
    XXH3_128bits_update(state_.get(), data, byteCount);
  }

  // The canonical form is big-endian, high half first: what xxhsum prints.
  void Finish(TDigest& digest) override {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(state_.get()));
    static_assert(sizeof canonical.digest == 16);
    for (std::size_t i = 0; i < sizeof canonical.digest; ++i) digest[i] = canonical.digest[i];
  }

  std::unique_ptr<TOwnStateDigest> Copy() const override { return std::make_unique<TXxh3Digest>(*this); }

  int DigestLength() const override { return 16; }
  std::string_view ListName() const override { return Xxh3ListName; }

 private:
  std::unique_ptr<XXH3_state_t, TFreeXxh3State> state_;
};

}  // namespace

std::unique_ptr<TOwnStateDigest> MakeXxh3Digest() { return std::make_unique<TXxh3Digest>(); }
