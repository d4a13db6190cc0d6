#include "blake3_digest.h"

#include <string.h>

#include "blake3.h"

namespace {

class TBlake3Digest final : public TOwnStateDigest {
 public:
  TBlake3Digest() { Start(); }
  TBlake3Digest(const TBlake3Digest&) = default;
  // The state holds the last block's bytes and the chaining values of the
  // message so far. Not a plain memset, which the compiler may leave out.
  ~TBlake3Digest() override { explicit_bzero(&state_, sizeof state_); }

  void Start() override { Blake3Init(state_); }
  void Update(const void* data, std::size_t byteCount) override { Blake3Update(state_, data, byteCount); }
  void Finish(TDigest& digest) override { Blake3Final(state_, digest); }

  std::unique_ptr<TOwnStateDigest> Copy() const override { return std::make_unique<TBlake3Digest>(*this); }

  int DigestLength() const override { return Blake3DigestLength; }
  std::string_view ListName() const override { return Blake3ListName; }

 private:
  TBlake3State state_;
};

}  // namespace

std::unique_ptr<TOwnStateDigest> MakeBlake3Digest() { return std::make_unique<TBlake3Digest>(); }
