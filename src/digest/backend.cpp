#include "backend.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstring>

extern TCompressBackend Sha1Backend;
extern TCompressBackend Sha256Backend;
extern TCompressBackend Sha512Backend;
extern TCompressBackend WhirlpoolBackend;
extern TKeccakBackend KeccakBackend;
extern TBlake3Backend Blake3Backend;
extern TXxh3Backend Xxh3Backend;

namespace {

TCompressBackend* const Backends[] = {&Sha1Backend, &Sha256Backend, &Sha512Backend, &WhirlpoolBackend};

// The trial: every candidate form digests the same two kilobytes, in turns,
// eight times over; each keeps its best time. The first turn only warms up:
// caches, and on some processors the wide vector units, which start slow.
// Best-of-turns is what survives another process taking the core for a while.
constexpr std::size_t TrialBytes = 2048;
constexpr int TrialTurns = 8;
// The forms are listed most specialised first, which is the fastest on every
// processor we know of but a few; a form is taken over the one chosen before
// it only when it is clearly faster, so that near-equal forms do not swap
// from one start to the next on a busy machine. (AVX-512 Keccak, where it is
// slower, loses by 20% or more.)
constexpr double Margin = 1.10;

alignas(64) std::uint8_t TrialData[TrialBytes];

// 16 blocks: half the data for the digests with 64-byte blocks, which only
// matters between forms of the same digest.
void Run(TCompress code) {
  std::uint32_t state[16] = {};
  code(state, TrialData, TrialBytes / 128);
  std::memcpy(TrialData, state, sizeof state);  // keeps the work observable
}

void Run(TKeccakAbsorb code) {
  std::uint8_t lanes[200] = {};
  constexpr int RateLanes = 17;  // Keccak-256's
  code(lanes, TrialData, TrialBytes / (8 * RateLanes), RateLanes);
  std::memcpy(TrialData, lanes, 64);
}

// BLAKE3's wide forms take sixteen chunks at once, and two kilobytes would
// leave most of their lanes idle and favour the narrow ones: its trial is the
// subtree of sixteen chunks, the chunks and then the parents above them.
constexpr std::size_t Blake3TrialChunks = 16;
alignas(64) std::uint8_t Blake3TrialData[Blake3TrialChunks * 1024];

void Run(TBlake3Code code) {
  alignas(64) std::uint8_t cvs[Blake3TrialChunks * 32];
  code.Chunks(Blake3TrialData, Blake3TrialChunks, 0, cvs);
  for (std::size_t n = Blake3TrialChunks / 2; n > 0; n /= 2) code.Parents(cvs, n, cvs);
  std::memcpy(Blake3TrialData, cvs, 32);
}

// XXH3 runs at tens of gigabytes a second: its trial is the same sixteen
// kilobytes, fed to a stream as the run feeds it.
void Run(TXxh3Code code) {
  std::uint8_t digest[Xxh3DigestLength];
  Xxh3DigestThrough(code, Blake3TrialData, sizeof Blake3TrialData, sizeof Blake3TrialData, digest);
  std::memcpy(Blake3TrialData, digest, sizeof digest);
}

template <class Fn>
std::size_t FastestOf(std::span<const TForm<Fn>* const> candidates) {
  using TClock = std::chrono::steady_clock;
  std::array<TClock::duration, 8> best;
  best.fill(TClock::duration::max());
  for (int turn = 0; turn <= TrialTurns; ++turn) {
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      const auto start = TClock::now();
      Run(candidates[i]->Code);
      const auto took = TClock::now() - start;
      if (turn > 0) best[i] = std::min(best[i], took);
    }
  }
  std::size_t chosen = 0;
  for (std::size_t i = 1; i < candidates.size(); ++i)
    if (static_cast<double>(best[i].count()) * Margin < static_cast<double>(best[chosen].count())) chosen = i;
  return chosen;
}

template <class Fn>
bool Choose(TBackend<Fn>& b, const TCpuFeatures& offered, TFormChoice how) {
  std::array<const TForm<Fn>*, 8> runnable;
  std::size_t n = 0;
  for (const TForm<Fn>& form : b.Forms)
    if (n < runnable.size() && (form.Runs == nullptr || form.Runs(offered))) runnable[n++] = &form;
  const std::size_t chosen = how == fcFastest && n > 1 ? FastestOf<Fn>({runnable.data(), n}) : 0;
  b.Active = runnable[chosen]->Code;
  b.ActiveForm = runnable[chosen]->Name;
  return runnable[chosen] != &b.Forms.back();
}

}  // namespace

bool SelectDigestForms(const TCpuFeatures& offered, TFormChoice how) {
  bool any = Choose(KeccakBackend, offered, how);
  any = Choose(Blake3Backend, offered, how) || any;
  any = Choose(Xxh3Backend, offered, how) || any;
  for (TCompressBackend* b : Backends) any = Choose(*b, offered, how) || any;
  return any;
}

std::span<TCompressBackend* const> DigestBackends() { return Backends; }

const TKeccakBackend& KeccakDigestBackend() { return KeccakBackend; }

const TBlake3Backend& Blake3DigestBackend() { return Blake3Backend; }

const TXxh3Backend& Xxh3DigestBackend() { return Xxh3Backend; }

std::vector<TDigestFormInUse> DigestFormsInUse() {
  constexpr std::string_view Portable = "portable";
  return {{"MD5", Portable},
          {"Whirlpool", WhirlpoolBackend.ActiveForm},
          {"Keccak-256", KeccakBackend.ActiveForm},
          {"RIPEMD-160", Portable},
          {"SHA-1", Sha1Backend.ActiveForm},
          {"SHA-256", Sha256Backend.ActiveForm},
          {"SHA-512", Sha512Backend.ActiveForm},
          {"BLAKE3", Blake3Backend.ActiveForm},
          {"XXH3-128", Xxh3Backend.ActiveForm}};
}
