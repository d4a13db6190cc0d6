#pragma once
// The driver shared by the SHA compressions with the message schedule in
// vector registers, one block per 128-bit lane, and the steps in scalar
// registers (sha1_lanes.h, sha256_lanes.h, sha512_lanes.h). The schedule of
// the next blocks is built between the steps of the current ones, where the
// vector units would otherwise sit idle. Internal linkage, like every such
// body (see sha2_round.h).
//
// D, the digest's own part, gives
// - TVector: TXmmLanes (one block at a time) or TYmmLanes (two);
// - TWord, and ChainWords, the chaining value's length in words;
// - Entries: the schedule's vectors per block, each one 16 bytes of K + W per
//   lane; Slots: how many of the latest the schedule keeps to make the next;
// - KEntry(e): the constants of entry e; Entry(x, e): the words of entry e,
//   with x holding the earlier entries, entry f in slot f % Slots;
// - Passes, the passes of steps per block, and Steps(chain, kw, beforePass):
//   the steps of one block, added into the chaining value, with kw(t) giving
//   K + W of step t and beforePass(pass) called before each pass.
#include <immintrin.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace {

template <class D>
struct TLaneDriver final {
  using L = typename D::TVector;
  using V = typename L::V;
  using TWord = typename D::TWord;
  using TChain = TWord[D::ChainWords];
  static constexpr std::size_t Lanes = L::Lanes;
  static constexpr std::size_t BlockBytes = 16 * sizeof(TWord);
  static constexpr int WordsPerEntry = 16 / sizeof(TWord);  // in each lane
  static constexpr int OwnEntries = BlockBytes / 16;        // words 0-15, the block's own
  static constexpr int LaterEntries = D::Entries - OwnEntries;

  // K + W of the blocks: entry e holds WordsPerEntry words from word
  // WordsPerEntry * e on, of each block in turn.
  using TWords = V[D::Entries];

  static V Add(V a, V b) {
    if constexpr (sizeof(TWord) == 4)
      return L::Add32(a, b);
    else
      return L::Add64(a, b);
  }
  // Reverses the bytes of each word: the blocks are big-endian.
  static V ByteSwap() {
    if constexpr (sizeof(TWord) == 4)
      return L::Splat(_mm_set_epi8(12, 13, 14, 15, 8, 9, 10, 11, 4, 5, 6, 7, 0, 1, 2, 3));
    else
      return L::Splat(_mm_set_epi8(8, 9, 10, 11, 12, 13, 14, 15, 0, 1, 2, 3, 4, 5, 6, 7));
  }

  struct TSchedule final {
    V X[D::Slots];
    V* Out;

    // A block pointer may repeat when fewer blocks remain than lanes; its
    // lane's words then go unused.
    void Begin(const std::uint8_t* const* block, TWords& out) {
      const V swap = ByteSwap();
      Out = out;
      for (int e = 0; e < OwnEntries; ++e) {
        X[e] = L::ShuffleBytes(L::Load(block, 16 * e), swap);
        Out[e] = Add(X[e], D::KEntry(e));
      }
    }

    // Entry e, a constant once the caller is unrolled, so X stays in registers.
    void Next(int e) {
      const V w = D::Entry(X, e);
      X[e % D::Slots] = w;
      Out[e] = Add(w, D::KEntry(e));
    }

    void Finish() {
      for (int e = OwnEntries; e < D::Entries; ++e) Next(e);
    }
  };

  // The steps of lane `Lane`. With Interleave, the later entries of the next
  // schedule are spread evenly over the passes of all lanes, and this lane
  // makes its share. Inlined, so that every index is a constant.
  template <bool Interleave, std::size_t Lane>
  [[gnu::always_inline]] static void Steps(TChain& chain, const TWords& words, TSchedule& next) {
    const auto* kw = reinterpret_cast<const TWord*>(words) + WordsPerEntry * Lane;
    D::Steps(
        chain,
        // Step t: entry t / WordsPerEntry, word t % WordsPerEntry of this lane.
        [kw](int t) { return kw[(t / WordsPerEntry) * WordsPerEntry * Lanes + t % WordsPerEntry]; },
        [&next](int pass) {
          if (!Interleave) return;
          const int global = static_cast<int>(Lane) * D::Passes + pass, all = static_cast<int>(Lanes) * D::Passes;
          for (int i = LaterEntries * global / all; i < LaterEntries * (global + 1) / all; ++i)
            next.Next(OwnEntries + i);
        });
  }

  template <std::size_t... Lane>
  [[gnu::always_inline]] static void AllLanes(TChain& chain, const TWords& words, TSchedule& next,
                                              std::index_sequence<Lane...>) {
    (Steps<true, Lane>(chain, words, next), ...);
  }

  template <std::size_t... Lane>
  static void FirstLanes(TChain& chain, const TWords& words, TSchedule& next, std::size_t count,
                         std::index_sequence<Lane...>) {
    ((Lane < count ? Steps<false, Lane>(chain, words, next) : void()), ...);
  }

  // SHA-512's State is a little-endian array of 64-bit words, which is x86's
  // own order. 32-bit words are copied one by one: copied whole, the chaining
  // value went through memory, and GCC kept more working words on the stack.
  static void LoadChain(TChain& chain, const std::uint32_t* state) {
    if constexpr (sizeof(TWord) == 4)
      for (int i = 0; i < D::ChainWords; ++i) chain[i] = state[i];
    else
      std::memcpy(chain, state, sizeof chain);
  }
  static void StoreChain(std::uint32_t* state, const TChain& chain) {
    if constexpr (sizeof(TWord) == 4)
      for (int i = 0; i < D::ChainWords; ++i) state[i] = chain[i];
    else
      std::memcpy(state, chain, sizeof chain);
  }

  static void PickBlocks(const std::uint8_t* blocks, std::size_t n, const std::uint8_t* (&block)[Lanes]) {
    for (std::size_t j = 0; j < Lanes; ++j) block[j] = blocks + BlockBytes * (j < n ? j : n - 1);
  }

  static void Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    if (count == 0) return;
    TChain chain;
    LoadChain(chain, state);
    TWords words[2];
    int current = 0;
    TSchedule schedule;
    const std::uint8_t* block[Lanes];
    PickBlocks(blocks, count, block);
    schedule.Begin(block, words[current]);
    schedule.Finish();
    for (; count > Lanes; count -= Lanes, blocks += Lanes * BlockBytes) {
      PickBlocks(blocks + Lanes * BlockBytes, count - Lanes, block);
      schedule.Begin(block, words[current ^ 1]);
      AllLanes(chain, words[current], schedule, std::make_index_sequence<Lanes>{});
      current ^= 1;
    }
    FirstLanes(chain, words[current], schedule, count, std::make_index_sequence<Lanes>{});
    StoreChain(state, chain);
  }
};

}  // namespace
