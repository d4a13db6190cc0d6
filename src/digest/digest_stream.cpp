/*
 * Wraps three kinds of digest behind one stream: the digest MakeOwnStateDigest returns for the
 * algorithm, else the descriptor FindDigest has registered, else Keccak-256. Every method tests
 * them in that same order. Update splits large inputs to fit the 32-bit counts below, and Finish
 * returns hexadecimal text, then restarts the stream so that it can be used again.
 */
#include "digest_stream.h"

#include <string.h>

#include <algorithm>
#include <utility>

namespace {
constexpr int KeccakBits = 256;
// Keccak counts bits in a signed 32-bit number, so one call takes at most this many bytes.
constexpr std::size_t KeccakMaxBytes = 0x0FFFFFFF;
// Update counts bytes in a signed 32-bit number.
constexpr std::size_t DigestMaxBytes = 0x7FFFFFFF;
}  // namespace

TDigestStream::TDigestStream(TDigestAlgo algo) : descriptor_(FindDigest(algo)), own_(MakeOwnStateDigest(algo)) {
  Start();
}

TDigestStream::TDigestStream(const TDigestStream& other)
    : descriptor_(other.descriptor_),
      own_(other.own_ ? other.own_->Copy() : nullptr),
      context_(other.context_),
      keccak_(other.keccak_) {}

TDigestStream& TDigestStream::operator=(const TDigestStream& other) {
  if (this != &other) {
    // The copy is built before any swap, so if building it throws, *this is left as it was.
    TDigestStream copy(other);
    std::swap(descriptor_, copy.descriptor_);
    std::swap(own_, copy.own_);
    std::swap(context_, copy.context_);
    std::swap(keccak_, copy.keccak_);
  }
  return *this;
}

TDigestStream::~TDigestStream() {
  // Not a plain memset, which the compiler may leave out for memory about to go.
  explicit_bzero(&context_, sizeof context_);
  explicit_bzero(&keccak_, sizeof keccak_);
}

void TDigestStream::Start() {
  if (own_)
    own_->Start();
  else if (descriptor_ != nullptr)
    descriptor_->Init(context_);
  else
    KeccakInit(keccak_, KeccakBits);
}

void TDigestStream::Update(const void* data, std::size_t byteCount) {
  if (own_) {
    own_->Update(data, byteCount);
    return;
  }
  const auto* p = static_cast<const std::uint8_t*>(data);
  const std::size_t most = descriptor_ != nullptr ? DigestMaxBytes : KeccakMaxBytes;
  while (byteCount > 0) {
    // For example, 3 GiB sent to a descriptor goes in as 2147483647 bytes and then 1073741825.
    const std::size_t n = std::min(byteCount, most);
    if (descriptor_ != nullptr)
      descriptor_->Update(context_, p, static_cast<std::int32_t>(n));
    else
      KeccakUpdate(keccak_, p, static_cast<std::int32_t>(n * 8));
    p += n;
    byteCount -= n;
  }
}

std::string TDigestStream::Finish() {
  TDigest digest{};
  if (own_)
    own_->Finish(digest);
  else if (descriptor_ != nullptr)
    descriptor_->Final(context_, digest);
  else
    KeccakFinal(keccak_, digest);
  std::string text = DigestText(digest, static_cast<std::size_t>(DigestLength()));
  // KeccakFinal leaves its state padded and squeezing, so a new message needs this restart.
  Start();
  return text;
}

int TDigestStream::DigestLength() const {
  if (own_) return own_->DigestLength();
  // A Keccak-256 digest is 256 / 8 = 32 bytes.
  return descriptor_ != nullptr ? descriptor_->DigestLength : KeccakBits / 8;
}

std::string_view TDigestStream::ListName() const {
  if (own_) return own_->ListName();
  return descriptor_ != nullptr ? AlgoNameOf(*descriptor_) : KeccakListName;
}

std::string DigestText(const std::uint8_t* digest, std::size_t length) {
  static constexpr char Hex[] = "0123456789ABCDEF";
  std::string text(2 * length, '0');
  for (std::size_t i = 0; i < length; ++i) {
    text[2 * i] = Hex[digest[i] >> 4];
    text[2 * i + 1] = Hex[digest[i] & 15];
  }
  return text;
}
