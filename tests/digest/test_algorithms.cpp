/*
 * Gives the tests one way to digest data for each test algorithm, and independent answers to check
 * it against. DigestOf sends each algorithm to the module's own entry point, fed in pieces.
 * ReferenceDigestOf goes to libcrypto, to xxHash's one-shot call, or to the plain Keccak and
 * BLAKE3 code at the end of the file, which shares nothing with the module. CpuTiers and
 * TBackendScope both change the program-wide choice of digest forms. A tier therefore holds only
 * while a scope is alive, and both hand the fastest forms back when done.
 */
#include "test_algorithms.h"

#include <openssl/evp.h>
#include <openssl/provider.h>
#include <xxhash.h>

#include <algorithm>
#include <array>
#include <bit>
#include <random>
#include <stdexcept>

#include "backend.h"
#include "digest/blake3.h"
#include "digest/keccak_n.h"
#include "digest/own_state_digest.h"

// Built once on first call and returned by reference, so every suite's parameter list points into
// the same records. For the digests with a length field, the threshold is the block length less
// that field: SHA512's 128-byte block minus 16 bytes gives 112.
const std::vector<TTestAlgo>& AllTestAlgos() {
  static const std::vector<TTestAlgo> algos = {
      {"MD5", daMD5, 64, 16, 56, "MD5"},
      {"RIPEMD160", daRIPEMD160, 64, 20, 56, "RIPEMD160"},
      {"SHA1", daSHA1, 64, 20, 56, "SHA1"},
      {"SHA256", daSHA256, 64, 32, 56, "SHA256"},
      {"SHA512", daSHA512, 128, 64, 112, "SHA512"},
      {"Whirlpool", daWhirlpool, 64, 64, 32, "whirlpool"},
      {"Keccak256", 0, 136, 32, 135, nullptr},
      {"BLAKE3", daBLAKE3, 1024, 32, 64, nullptr},
      // XXH3 buffers 256 bytes (four stripes) before it consumes a stripe;
      // it has no length field, so its threshold is that buffer's end too.
      {"XXH3_128", daXXH3_128, 256, 16, 256, nullptr},
  };
  return algos;
}

// A linear search by display name; an unknown name throws std::invalid_argument.
const TTestAlgo& TestAlgoNamed(std::string_view name) {
  for (const TTestAlgo& a : AllTestAlgos())
    if (a.Name == name) return a;
  throw std::invalid_argument("no test algorithm " + std::string(name));
}

std::vector<std::uint8_t> DigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data, std::size_t piece) {
  // A piece of 0 would never advance `at`, so it counts as 1. The default SIZE_MAX makes a single
  // Update of the whole message.
  piece = std::max<std::size_t>(piece, 1);
  std::vector<std::uint8_t> out(static_cast<std::size_t>(algo.DigestLength));
  // Keccak-256 is the record with Algo 0 and goes straight to the Keccak module, not through the
  // registry.
  if (algo.Algo == 0) {
    TKeccakState state;
    KeccakInit(state, 256);
    for (std::size_t at = 0; at < data.size(); at += piece) {
      const std::size_t n = std::min(piece, data.size() - at);
      // KeccakUpdate takes a length in bits, so each piece is multiplied by 8 and must stay under
      // 2^28 bytes to fit the int32.
      KeccakUpdate(state, data.data() + at, static_cast<std::int32_t>(n * 8));
    }
    KeccakFinal(state, out.data());
    return out;
  }
  if (algo.Algo == daBLAKE3) {
    TBlake3State state;
    Blake3Init(state);
    for (std::size_t at = 0; at < data.size(); at += piece)
      Blake3Update(state, data.data() + at, std::min(piece, data.size() - at));
    Blake3Final(state, out.data());
    return out;
  }
  // Algorithms the registry doesn't know are tried as own-state digests. If that also yields
  // nothing, the record names no digest and the test fails by exception.
  const TDigestDescriptor* d = FindDigest(algo.Algo);
  if (d == nullptr) {
    const std::unique_ptr<TOwnStateDigest> own = MakeOwnStateDigest(algo.Algo);
    if (!own) throw std::logic_error("no digest numbered for " + std::string(algo.Name));
    for (std::size_t at = 0; at < data.size(); at += piece) own->Update(data.data() + at, std::min(piece, data.size() - at));
    TDigest digest;
    own->Finish(digest);
    // Only the algorithm's DigestLength leading bytes of the TDigest buffer are kept.
    std::copy_n(digest, out.size(), out.begin());
    return out;
  }
  // Empty data skips the loop, so Init followed by Final gives the digest of the empty message.
  TDigestContext context;
  d->Init(context);
  for (std::size_t at = 0; at < data.size(); at += piece) {
    const std::size_t n = std::min(piece, data.size() - at);
    d->Update(context, data.data() + at, static_cast<std::int32_t>(n));
  }
  TDigest digest;
  d->Final(context, digest);
  std::copy_n(digest, out.size(), out.begin());
  return out;
}

std::vector<std::uint8_t> ReferenceDigestOf(const TTestAlgo& algo, const std::vector<std::uint8_t>& data) {
  if (algo.Algo == 0) return ReferenceKeccak256(data);
  if (algo.Algo == daBLAKE3) return ReferenceBlake3(data);
  // The library's one-shot function takes another path through XXH3 than its
  // streaming one, which is all TDigestStream uses.
  if (algo.Algo == daXXH3_128) {
    // The canonical form fixes the byte order of the 128-bit value, so the result compares byte
    // for byte with the stream's.
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits(data.data(), data.size()));
    return {canonical.digest, canonical.digest + sizeof canonical.digest};
  }
  const char* name = algo.OpenSslName;
  // Whirlpool and RIPEMD-160 may live in the legacy provider.
  static OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
  // Both loads are static and so run once per process. Loading any provider explicitly stops
  // libcrypto loading the default one by itself, hence the second load.
  static OSSL_PROVIDER* base = OSSL_PROVIDER_load(nullptr, "default");
  (void)legacy;
  (void)base;
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  if (md == nullptr) throw std::runtime_error("libcrypto lacks " + std::string(name));
  // The output is sized from libcrypto's answer, not from the record, so a length mismatch shows
  // up as a failed comparison.
  std::vector<std::uint8_t> out(static_cast<std::size_t>(EVP_MD_get_size(md)));
  unsigned int length = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &length, md, nullptr);
  EVP_MD_free(md);
  return out;
}

// Two lowercase digits per byte, high nibble first: 0xA5 becomes "a5".
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static constexpr char Digits[] = "0123456789abcdef";
  std::string s;
  for (std::uint8_t b : bytes) {
    s += Digits[b >> 4];
    s += Digits[b & 15];
  }
  return s;
}

std::vector<std::uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Each byte is the low 8 bits of one mt19937 draw, so a seed always yields the same bytes and a
// failing input can be rebuilt.
std::vector<std::uint8_t> RandomBytes(std::size_t n, std::uint32_t seed) {
  std::mt19937 gen(seed);
  std::vector<std::uint8_t> v(n);
  for (auto& b : v) b = static_cast<std::uint8_t>(gen());
  return v;
}

// Tries the masks from most hidden to nothing hidden. A tier is kept only when its forms differ
// from those of every tier kept so far, so the first, portable one is always kept.
std::vector<TCpuTier> CpuTiers() {
  const TCpuTier candidates[] = {{"portable", "ssse3,bmi2", {}},
                                 {"SSE4.1 only", "shani,avx2", {}},
                                 {"no SHA-NI, no AVX-512", "shani,avx512", {}},
                                 {"no AVX-512", "avx512", {}},
                                 {"everything", "", {}}};
  std::vector<TCpuTier> tiers;
  std::vector<std::vector<TDigestFormInUse>> seen;
  for (TCpuTier tier : candidates) {
    tier.Offered = CpuFeatures();
    std::string error;
    HideCpuFeatures(tier.Offered, tier.Mask, error);
    // Uses fcFirstRuns, as TBackendScope does, so the forms recorded here are the ones a test
    // under this tier will run.
    SelectDigestForms(tier.Offered, fcFirstRuns);
    std::vector<TDigestFormInUse> forms = DigestFormsInUse();
    // Tiers are told apart by Form alone; lists of different lengths never compare equal.
    const auto same = [&forms](const std::vector<TDigestFormInUse>& other) {
      return std::equal(forms.begin(), forms.end(), other.begin(), other.end(),
                        [](const TDigestFormInUse& a, const TDigestFormInUse& b) { return a.Form == b.Form; });
    };
    if (std::none_of(seen.begin(), seen.end(), same)) {
      seen.push_back(std::move(forms));
      tiers.push_back(tier);
    }
  }
  // Selection is program-wide, so without this the loop's last tier would stay in force for
  // whatever runs next.
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
  return tiers;
}

// The destructor restores the fastest forms for the real processor, not what an enclosing scope
// had chosen.
TBackendScope::TBackendScope(const TCpuTier& tier) { SelectDigestForms(tier.Offered, fcFirstRuns); }
TBackendScope::~TBackendScope() { SelectDigestForms(OfferedCpuFeatures(), fcFastest); }

namespace {

// ReferencePermute runs one round per entry and XORs that entry into lane 0 at the round's end.
constexpr std::uint64_t RoundConstants[24] = {
    0x0000000000000001, 0x0000000000008082, 0x800000000000808A, 0x8000000080008000, 0x000000000000808B,
    0x0000000080000001, 0x8000000080008081, 0x8000000000008009, 0x000000000000008A, 0x0000000000000088,
    0x0000000080008009, 0x000000008000000A, 0x000000008000808B, 0x800000000000008B, 0x8000000000008089,
    0x8000000000008003, 0x8000000000008002, 0x8000000000000080, 0x000000000000800A, 0x800000008000000A,
    0x8000000080008081, 0x8000000000008080, 0x0000000080000001, 0x8000000080008008,
};
constexpr int RhoOffsets[25] = {0,  1,  62, 28, 27, 36, 44, 6,  55, 20, 3,  10, 43,
                                25, 39, 41, 45, 15, 21, 8,  18, 2,  61, 56, 14};

// Lanes are indexed x + 5y. Each round computes column parities and XORs each lane with its
// neighbouring columns' parities. It then rotates each lane and moves it into b, and combines each
// lane with the next two in its row.
void ReferencePermute(std::uint64_t a[25]) {
  for (std::uint64_t rc : RoundConstants) {
    std::uint64_t c[5], b[25];
    for (int x = 0; x < 5; ++x) c[x] = a[x] ^ a[x + 5] ^ a[x + 10] ^ a[x + 15] ^ a[x + 20];
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) a[x + 5 * y] ^= c[(x + 4) % 5] ^ std::rotl(c[(x + 1) % 5], 1);
    // Lane (x, y) moves to (y, 2x + 3y mod 5). For example, index 1, which is (1, 0), lands at
    // index 10.
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) b[y + 5 * ((2 * x + 3 * y) % 5)] = std::rotl(a[x + 5 * y], RhoOffsets[x + 5 * y]);
    for (int x = 0; x < 5; ++x)
      for (int y = 0; y < 5; ++y) a[x + 5 * y] = b[x + 5 * y] ^ (~b[(x + 1) % 5 + 5 * y] & b[(x + 2) % 5 + 5 * y]);
    a[0] ^= rc;
  }
}

}  // namespace

// Absorbs 136-byte blocks as 17 lanes. A message that is not whole blocks throws instead of being
// padded here.
std::vector<std::uint8_t> ReferenceKeccakSponge(const std::vector<std::uint8_t>& padded, std::size_t outputBytes) {
  constexpr std::size_t rate = 136;
  if (padded.size() % rate != 0) throw std::invalid_argument("padded message is not whole blocks");
  std::uint64_t a[25] = {};
  // Bytes enter lanes little-endian: byte 8i + k of the block fills bits 8k to 8k + 7 of lane i.
  for (std::size_t at = 0; at < padded.size(); at += rate) {
    for (std::size_t i = 0; i < rate / 8; ++i)
      for (int k = 0; k < 8; ++k) a[i] ^= static_cast<std::uint64_t>(padded[at + 8 * i + k]) << (8 * k);
    ReferencePermute(a);
  }
  std::vector<std::uint8_t> out(outputBytes);
  for (std::size_t i = 0; i < outputBytes; ++i) {
    // Output past one rate's worth permutes again before bytes 136, 272 and so on; 32 output bytes
    // never reach that.
    if (i > 0 && i % rate == 0) ReferencePermute(a);
    out[i] = static_cast<std::uint8_t>(a[(i % rate) / 8] >> (8 * (i % 8)));
  }
  return out;
}

std::vector<std::uint8_t> ReferenceKeccak256(const std::vector<std::uint8_t>& data) {
  constexpr std::size_t rate = 136;
  std::vector<std::uint8_t> padded = data;
  // A 0x01 byte follows the data, then zeros to the block's end, then 0x80 is ORed into the last
  // byte. With 135 bytes of tail, both marks share one byte, giving 0x81.
  padded.push_back(0x01);
  while (padded.size() % rate != 0) padded.push_back(0);
  padded.back() |= 0x80;
  return ReferenceKeccakSponge(padded, 32);
}

namespace {

using TWords = std::array<std::uint32_t, 16>;

// Used twice: as every chunk's starting chaining value and as words 8 to 11 of each compression's
// state.
constexpr std::uint32_t Blake3Iv[8] = {0x6A09E667, 0xBB67AE85, 0x3C6EF372, 0xA54FF53A,
                                       0x510E527F, 0x9B05688C, 0x1F83D9AB, 0x5BE0CD19};
// Bits ORed into the last state word. A one-block root chunk carries 1 | 2 | 8 = 11.
constexpr std::uint32_t FlagChunkStart = 1, FlagChunkEnd = 2, FlagParent = 4, FlagRoot = 8;

void Mix(TWords& v, int a, int b, int c, int d, std::uint32_t x, std::uint32_t y) {
  v[a] = v[a] + v[b] + x;
  v[d] = std::rotr(v[d] ^ v[a], 16);
  v[c] = v[c] + v[d];
  v[b] = std::rotr(v[b] ^ v[c], 12);
  v[a] = v[a] + v[b] + y;
  v[d] = std::rotr(v[d] ^ v[a], 8);
  v[c] = v[c] + v[d];
  v[b] = std::rotr(v[b] ^ v[c], 7);
}

std::array<std::uint32_t, 8> ReferenceCompress(const std::array<std::uint32_t, 8>& cv, const std::uint8_t* block,
                                               std::size_t length, std::uint64_t counter, std::uint32_t flags) {
  TWords m{};
  // A short block reads into zeroed words, so missing bytes count as zero while `length` keeps the
  // real size.
  for (std::size_t i = 0; i < length; ++i) m[i / 4] |= static_cast<std::uint32_t>(block[i]) << (8 * (i % 4));
  // The chaining value, four Blake3Iv words, the 64-bit counter split low then high, the block
  // length and the flags.
  TWords v = {cv[0],
              cv[1],
              cv[2],
              cv[3],
              cv[4],
              cv[5],
              cv[6],
              cv[7],
              Blake3Iv[0],
              Blake3Iv[1],
              Blake3Iv[2],
              Blake3Iv[3],
              static_cast<std::uint32_t>(counter),
              static_cast<std::uint32_t>(counter >> 32),
              static_cast<std::uint32_t>(length),
              flags};
  constexpr int Permutation[16] = {2, 6, 3, 10, 7, 0, 4, 13, 1, 11, 12, 5, 9, 14, 15, 8};
  // Each round makes four column mixes, then four diagonal ones. The message words are reordered
  // by Permutation after every round.
  for (int round = 0; round < 7; ++round) {
    Mix(v, 0, 4, 8, 12, m[0], m[1]);
    Mix(v, 1, 5, 9, 13, m[2], m[3]);
    Mix(v, 2, 6, 10, 14, m[4], m[5]);
    Mix(v, 3, 7, 11, 15, m[6], m[7]);
    Mix(v, 0, 5, 10, 15, m[8], m[9]);
    Mix(v, 1, 6, 11, 12, m[10], m[11]);
    Mix(v, 2, 7, 8, 13, m[12], m[13]);
    Mix(v, 3, 4, 9, 14, m[14], m[15]);
    TWords permuted;
    for (int i = 0; i < 16; ++i) permuted[i] = m[Permutation[i]];
    m = permuted;
  }
  std::array<std::uint32_t, 8> out;
  // Only the first eight words are kept, each half of the state XORed with the other.
  for (int i = 0; i < 8; ++i) out[i] = v[i] ^ v[i + 8];
  return out;
}

// Returns the chaining value of a subtree of `length` bytes whose first chunk has index
// firstChunk. rootFlag is FlagRoot only at the top call and goes on that node's last compression.
std::array<std::uint32_t, 8> ReferenceNode(const std::uint8_t* data, std::size_t length, std::uint64_t firstChunk,
                                           std::uint32_t rootFlag) {
  std::array<std::uint32_t, 8> cv;
  std::copy(std::begin(Blake3Iv), std::end(Blake3Iv), cv.begin());
  if (length <= 1024) {
    // An empty input still compresses one block of length 0. A 1000-byte chunk takes 16 blocks,
    // the last 40 bytes long.
    const std::size_t blocks = length == 0 ? 1 : (length + 63) / 64;
    for (std::size_t b = 0; b < blocks; ++b) {
      const std::uint32_t flags = (b == 0 ? FlagChunkStart : 0) | (b + 1 == blocks ? FlagChunkEnd | rootFlag : 0);
      cv = ReferenceCompress(cv, data + 64 * b, std::min<std::size_t>(64, length - 64 * b), firstChunk, flags);
    }
    return cv;
  }
  // The left side gets the largest power of two of chunks that leaves bytes on the right. For 3000
  // bytes this gives 2048 left and 952 right, while 2048 bytes split 1024 and 1024.
  std::size_t leftChunks = 1;
  while (2 * leftChunks * 1024 < length) leftChunks *= 2;
  const std::size_t leftBytes = leftChunks * 1024;
  const auto left = ReferenceNode(data, leftBytes, firstChunk, 0);
  const auto right = ReferenceNode(data + leftBytes, length - leftBytes, firstChunk + leftChunks, 0);
  std::uint8_t block[64];
  // The parent block is the left then the right chaining value, each word little-endian.
  for (int i = 0; i < 8; ++i)
    for (int k = 0; k < 4; ++k) {
      block[4 * i + k] = static_cast<std::uint8_t>(left[i] >> (8 * k));
      block[32 + 4 * i + k] = static_cast<std::uint8_t>(right[i] >> (8 * k));
    }
  // Parents start from Blake3Iv with counter 0.
  return ReferenceCompress(cv, block, 64, 0, FlagParent | rootFlag);
}

}  // namespace

// The root's eight words as 32 little-endian bytes.
std::vector<std::uint8_t> ReferenceBlake3(const std::vector<std::uint8_t>& data) {
  const auto words = ReferenceNode(data.data(), data.size(), 0, FlagRoot);
  std::vector<std::uint8_t> out;
  for (std::uint32_t w : words)
    for (int k = 0; k < 4; ++k) out.push_back(static_cast<std::uint8_t>(w >> (8 * k)));
  return out;
}
