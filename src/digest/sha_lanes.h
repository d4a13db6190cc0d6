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
//   K + W of step t and beforePass(pass) called before each pass;
// - for CompressRolled, TWorking, the working words made from a chaining
//   value and added back into it with AddTo, and SomePasses<Count>(working,
//   kw, beforePass), Count passes of steps on them.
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

    // Entry e, made as entry `like`, which shares its slot and is a constant
    // once the caller is unrolled, so X stays in registers while e may vary.
    void Next(int like, int e) {
      const V w = D::Entry(X, like);
      X[like % D::Slots] = w;
      Out[e] = Add(w, D::KEntry(e));
    }
    void Next(int e) { Next(e, e); }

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

  // CompressRolled runs the same steps in a loop, for a form whose code
  // written out in one stretch outgrows the instruction cache. A round of the
  // loop is RoundPasses passes of one lane and makes Slots entries of the
  // next schedule, a whole turn of its slots, so that every slot index in the
  // loop's body is still a constant.
  static constexpr int Rounds = LaterEntries / D::Slots;
  static constexpr int RoundPasses = D::Passes * static_cast<int>(Lanes) / Rounds;

  // The steps of lane `lane`, and its share of the next schedule.
  [[gnu::always_inline]] static void LaneRolled(TChain& chain, const TWords& words, std::size_t lane, TSchedule& next) {
    static_assert(OwnEntries % D::Slots == 0 && LaterEntries % D::Slots == 0 && D::Passes % RoundPasses == 0 &&
                  8 * RoundPasses % WordsPerEntry == 0);
    typename D::TWorking w(chain);
    const TWord* kw = reinterpret_cast<const TWord*>(words) + WordsPerEntry * lane;
    int entry = OwnEntries + static_cast<int>(lane) * (D::Passes / RoundPasses) * D::Slots;
    for (int pass = 0; pass < D::Passes; pass += RoundPasses, entry += D::Slots) {
      const TWord* at = kw + (8 * pass / WordsPerEntry) * WordsPerEntry * Lanes;
      D::template SomePasses<RoundPasses>(
          w, [at](int t) { return at[(t / WordsPerEntry) * WordsPerEntry * Lanes + t % WordsPerEntry]; },
          [&next, entry](int p) {
            for (int i = D::Slots * p / RoundPasses; i < D::Slots * (p + 1) / RoundPasses; ++i)
              next.Next(OwnEntries + i, entry + i);
          });
    }
    w.AddTo(chain);
  }

  // Makes the schedule of `count` blocks from `blocks` on (the first Lanes
  // of them) up to the blocks' own entries; Next or Finish make the rest.
  [[gnu::always_inline]] static void BeginBlocks(TSchedule& schedule, TWords& words, const std::uint8_t* blocks,
                                                 std::size_t count) {
    const std::uint8_t* block[Lanes];
    PickBlocks(blocks, count, block);
    schedule.Begin(block, words);
  }

  template <bool Rolled>
  static void CompressWith(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    if (count == 0) return;
    TChain chain;
    LoadChain(chain, state);
    TWords words[2];
    int current = 0;
    TSchedule schedule;
    BeginBlocks(schedule, words[current], blocks, count);
    schedule.Finish();
    if constexpr (Rolled) {
      for (;; count -= Lanes, blocks += Lanes * BlockBytes, current ^= 1) {
        // After the last blocks a spare schedule of them again keeps one loop
        // body for all, where a test in every pass cost more than the spare work.
        const bool more = count > Lanes;
        BeginBlocks(schedule, words[current ^ 1], more ? blocks + Lanes * BlockBytes : blocks,
                    more ? count - Lanes : count);
        for (std::size_t lane = 0; lane < Lanes && lane < count; ++lane)
          LaneRolled(chain, words[current], lane, schedule);
        if (!more) break;
      }
    } else {
      for (; count > Lanes; count -= Lanes, blocks += Lanes * BlockBytes, current ^= 1) {
        BeginBlocks(schedule, words[current ^ 1], blocks + Lanes * BlockBytes, count - Lanes);
        AllLanes(chain, words[current], schedule, std::make_index_sequence<Lanes>{});
      }
      FirstLanes(chain, words[current], schedule, count, std::make_index_sequence<Lanes>{});
    }
    StoreChain(state, chain);
  }

  static void Compress(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    CompressWith<false>(state, blocks, count);
  }
  static void CompressRolled(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
    CompressWith<true>(state, blocks, count);
  }
};

}  // namespace
