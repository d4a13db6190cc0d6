#pragma once
// BLAKE3's compression over several inputs at once, one input per 32-bit
// lane of a vector register: word j of every input's state in register j.
// The rounds are then plain vector additions, exclusive-ors and rotations
// with no shuffling between the column and diagonal steps; the cost moves to
// the edges, where each block's words are transposed into the lanes and each
// chaining value out of them. That pays only over many blocks, which is why
// the tree keeps its chunks side by side: sixteen blocks per transposed pair
// of edges for chunks, one for the parents above them.
//
// L, the vector set, gives V, Lanes, Splat, Add, Xor, Load (Lanes words from
// memory), Ror16, Ror12, Ror8, Ror7, and LoadBlocks(inputs, offset, m): word
// j of block `offset` bytes into each input into m[j]. Only for files
// compiled with L's instruction set; internal linkage, like every such body.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

#include "blake3_compress.h"
#include "blake3_round.h"

namespace {

template <class L>
struct TBlake3Lanes final {
  using V = typename L::V;
  static constexpr std::size_t Lanes = L::Lanes;

  // `blocks` blocks of each of Lanes inputs, all with the same flags but for
  // `first` on the first block and `last` on the last; the chaining value of
  // lane i goes to out + 32 i for the first `outputs` lanes.
  static void Run(const std::uint8_t* const (&inputs)[Lanes], int blocks, const std::uint32_t (&counterLow)[Lanes],
                  const std::uint32_t (&counterHigh)[Lanes], std::uint32_t flags, std::uint32_t first,
                  std::uint32_t last, std::uint8_t* out, std::size_t outputs) {
    V h[8];
    for (int j = 0; j < 8; ++j) h[j] = L::Splat(blake3::Iv[j]);
    const V low = L::Load(counterLow), high = L::Load(counterHigh), length = L::Splat(64);
    for (int b = 0; b < blocks; ++b) {
      V m[16];
      L::LoadBlocks(inputs, 64 * b, m);
      const std::uint32_t f = flags | (b == 0 ? first : 0) | (b == blocks - 1 ? last : 0);
      // As in the portable form: chaining value, initial value, counter, length, flags.
      V v[16];
      for (int j = 0; j < 8; ++j) v[j] = h[j];
      for (int j = 0; j < 4; ++j) v[8 + j] = L::Splat(blake3::Iv[j]);
      v[12] = low;
      v[13] = high;
      v[14] = length;
      v[15] = L::Splat(f);
      Blake3Rounds<L>(v, m);
      for (int j = 0; j < 8; ++j) h[j] = L::Xor(v[j], v[j + 8]);
    }
    // Out of the lanes through memory: once per input, and for chunks once
    // per sixteen blocks, so a transpose in registers would not show.
    alignas(64) std::uint32_t words[8][Lanes];
    for (int j = 0; j < 8; ++j) L::Store(words[j], h[j]);
    for (std::size_t i = 0; i < outputs; ++i)
      for (int j = 0; j < 8; ++j) std::memcpy(out + 32 * i + 4 * j, &words[j][i], 4);
  }

  // Fewer inputs than lanes repeat the last one; its extra lanes go unused.
  static void Chunks(const std::uint8_t* chunks, std::size_t count, std::uint64_t firstChunk, std::uint8_t* cvs) {
    for (std::size_t at = 0; at < count; at += Lanes) {
      const std::uint8_t* inputs[Lanes];
      std::uint32_t low[Lanes], high[Lanes];
      for (std::size_t i = 0; i < Lanes; ++i) {
        const std::size_t k = std::min(at + i, count - 1);
        inputs[i] = chunks + 1024 * k;
        low[i] = static_cast<std::uint32_t>(firstChunk + k);
        high[i] = static_cast<std::uint32_t>((firstChunk + k) >> 32);
      }
      Run(inputs, blake3::BlocksPerChunk, low, high, 0, blake3::ChunkStart, blake3::ChunkEnd, cvs + 32 * at,
          std::min(Lanes, count - at));
    }
  }

  // Each batch reads all its pairs before it writes, and writes below the
  // pairs of the batches after it, so `cvs` may be `pairs`.
  static void Parents(const std::uint8_t* pairs, std::size_t count, std::uint8_t* cvs) {
    constexpr std::uint32_t zero[Lanes] = {};
    for (std::size_t at = 0; at < count; at += Lanes) {
      const std::uint8_t* inputs[Lanes];
      for (std::size_t i = 0; i < Lanes; ++i) inputs[i] = pairs + 64 * std::min(at + i, count - 1);
      Run(inputs, 1, zero, zero, blake3::Parent, 0, 0, cvs + 32 * at, std::min(Lanes, count - at));
    }
  }
};

}  // namespace
