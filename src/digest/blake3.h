#pragma once
// BLAKE3 with its 256-bit output: a binary tree of 1024-byte chunks, each
// chunk a chain of 64-byte blocks, every node one compression. The tree's
// shape depends only on the message length, so any run of whole chunks that
// forms a complete subtree can be digested apart from the rest, on another
// thread, and joined in order: that is what lets one large file use every core.

#include <cstddef>
#include <cstdint>

inline constexpr std::size_t Blake3ChunkLength = 1024;
inline constexpr int Blake3DigestLength = 32;
// A tree over 2^64 bytes has 2^54 chunks, so its right edge never holds more
// than 54 subtrees.
inline constexpr int Blake3MaxDepth = 54;

using TBlake3Cv = std::uint8_t[32];  // a chaining value, its eight words little-endian

struct TBlake3State {
  std::uint32_t ChunkCv[8];         // chaining value of the chunk being read
  std::uint64_t ChunkCounter;       // that chunk's index within the message
  std::uint64_t FirstChunk;         // index of the first chunk this state reads
  std::uint8_t Block[64];           // bytes of the chunk's latest block, not yet compressed
  std::uint32_t BlockFill;          // bytes held in Block, 0..64
  std::uint32_t BlocksDone;         // blocks of the chunk compressed so far, 0..15
  std::uint32_t StackSize;          // entries on Stack
  TBlake3Cv Stack[Blake3MaxDepth];  // completed subtrees left of the chunk, the largest first
};

// A state for a whole message, or, with `firstChunk`, for the part of one
// that starts at that chunk.
void Blake3Init(TBlake3State& state, std::uint64_t firstChunk = 0);
void Blake3Update(TBlake3State& state, const void* data, std::size_t byteCount);
// The message's digest, Blake3DigestLength bytes; the state is wiped.
void Blake3Final(TBlake3State& state, std::uint8_t* digest);

// For a state started at a chunk that a power of two divides and fed exactly
// that power of two of whole chunks: the chaining value of the subtree they
// form. The state is wiped.
void Blake3SubtreeCv(TBlake3State& state, TBlake3Cv& cv);
// Hands a state fed only through this call so far the chaining value of the
// next `chunks` chunks (a power of two that divides the chunks it holds),
// digested elsewhere. The message's last chunk then comes through Update.
void Blake3PushSubtree(TBlake3State& state, const TBlake3Cv& cv, std::uint64_t chunks);

// The largest subtree that can start at chunk `first` and end at or before
// chunk `end`: the largest power of two that divides `first` (any, for 0) and
// fits. Taken repeatedly, it cuts [first, end) into the tree's own subtrees.
std::uint64_t Blake3SubtreeChunksAt(std::uint64_t first, std::uint64_t end);
