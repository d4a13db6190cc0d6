// BLAKE3's tree over the chunks: the chunk being read, and a stack of the
// completed subtrees to its left. The chunk is kept until input beyond it
// arrives, so that the last node on the right edge can still be made the root.
#include "blake3.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "backend.h"
#include "blake3_compress.h"
#include "bytes.h"

extern TBlake3Backend Blake3Backend;

namespace {

// Whole chunks digested in one go when the input holds them: the forms fill
// all their lanes, and a subtree this size leaves one parent in 64 to the
// scalar merge of the stack.
constexpr std::uint64_t GroupChunks = 64;

void ResetChunk(TBlake3State& s) {
  std::memcpy(s.ChunkCv, blake3::Iv, sizeof s.ChunkCv);
  s.BlockFill = 0;
  s.BlocksDone = 0;
}

bool ChunkEmpty(const TBlake3State& s) { return s.BlocksDone == 0 && s.BlockFill == 0; }
bool ChunkFull(const TBlake3State& s) { return s.BlocksDone == blake3::BlocksPerChunk - 1 && s.BlockFill == 64; }

std::uint32_t StartFlag(const TBlake3State& s) { return s.BlocksDone == 0 ? blake3::ChunkStart : 0; }

// The last block of the chunk, with `flags` added: the chunk's chaining
// value, or with Root its digest.
void FinishChunk(TBlake3State& s, std::uint32_t (&cv)[8], std::uint32_t flags) {
  std::memcpy(cv, s.ChunkCv, sizeof cv);
  std::uint8_t block[64] = {};
  std::memcpy(block, s.Block, s.BlockFill);
  blake3::Compress(cv, block, s.ChunkCounter, s.BlockFill, StartFlag(s) | blake3::ChunkEnd | flags);
}

void StoreWords(std::uint8_t* out, const std::uint32_t (&words)[8]) {
  for (int i = 0; i < 8; ++i) StoreLE32(out + 4 * i, words[i]);
}

void ParentOf(const std::uint8_t* left, const std::uint8_t* right, std::uint32_t (&cv)[8], std::uint32_t flags) {
  std::uint8_t block[64];
  std::memcpy(block, left, 32);
  std::memcpy(block + 32, right, 32);
  std::memcpy(cv, blake3::Iv, sizeof cv);
  blake3::Compress(cv, block, 0, 64, blake3::Parent | flags);
}

// Once merged, a stack holds one subtree per one bit of the count of chunks
// it covers. A chaining value is pushed only once input beyond it has
// arrived, so the merge can follow at once: the right edge of the whole tree
// is always the chunk being read, never an entry of the stack.
void PushCv(TBlake3State& s, const std::uint8_t* cv, std::uint64_t endChunk) {
  std::memcpy(s.Stack[s.StackSize++], cv, 32);
  const auto merged = static_cast<std::uint32_t>(std::popcount(endChunk - s.FirstChunk));
  while (s.StackSize > merged) {
    std::uint32_t parent[8];
    ParentOf(s.Stack[s.StackSize - 2], s.Stack[s.StackSize - 1], parent, 0);
    --s.StackSize;
    StoreWords(s.Stack[s.StackSize - 1], parent);
  }
}

// `chunks`, a power of two of them, to the chaining value of their subtree:
// the chunks' values side by side, then each level of parents the same way.
void GroupCv(const std::uint8_t* data, std::uint64_t chunks, std::uint64_t firstChunk, std::uint8_t* cv) {
  alignas(64) std::uint8_t cvs[GroupChunks * 32];
  const TBlake3Code code = Blake3Backend.Active;
  code.Chunks(data, chunks, firstChunk, cvs);
  for (std::uint64_t n = chunks / 2; n > 0; n /= 2) code.Parents(cvs, n, cvs);
  std::memcpy(cv, cvs, 32);
}

// Bytes into the chunk being read, up to its end. A block is compressed only
// once a byte past it arrives: the chunk's last block carries its own flag.
std::size_t FeedChunk(TBlake3State& s, const std::uint8_t* p, std::size_t n) {
  const std::size_t room = Blake3ChunkLength - 64 * s.BlocksDone - s.BlockFill;
  n = std::min(n, room);
  for (std::size_t left = n; left > 0;) {
    if (s.BlockFill == 64) {
      blake3::Compress(s.ChunkCv, s.Block, s.ChunkCounter, 64, StartFlag(s));
      ++s.BlocksDone;
      s.BlockFill = 0;
    }
    const std::size_t take = std::min<std::size_t>(left, 64 - s.BlockFill);
    std::memcpy(s.Block + s.BlockFill, p, take);
    s.BlockFill += static_cast<std::uint32_t>(take);
    p += take;
    left -= take;
  }
  return n;
}

// The state's own tree: its chunk as the rightmost node, joined with every
// subtree on the stack from the top down; the last join carries `flags`.
void MergeAll(TBlake3State& s, std::uint32_t (&out)[8], std::uint32_t flags) {
  if (s.StackSize == 0) {
    FinishChunk(s, out, flags);
    return;
  }
  FinishChunk(s, out, 0);
  for (std::uint32_t i = s.StackSize; i-- > 0;) {
    std::uint8_t right[32];
    StoreWords(right, out);
    ParentOf(s.Stack[i], right, out, i == 0 ? flags : 0);
  }
}

void Wipe(TBlake3State& s) { std::memset(&s, 0, sizeof s); }

}  // namespace

void Blake3Init(TBlake3State& state, std::uint64_t firstChunk) {
  std::memset(&state, 0, sizeof state);
  ResetChunk(state);
  state.ChunkCounter = firstChunk;
  state.FirstChunk = firstChunk;
}

void Blake3Update(TBlake3State& state, const void* data, std::size_t byteCount) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  while (byteCount > 0) {
    if (ChunkFull(state)) {
      std::uint32_t cv[8];
      FinishChunk(state, cv, 0);
      std::uint8_t bytes[32];
      StoreWords(bytes, cv);
      ++state.ChunkCounter;
      PushCv(state, bytes, state.ChunkCounter);
      ResetChunk(state);
    }
    // Whole chunks with more input after them go straight to the wide
    // forms, as large a subtree at a time as the position allows.
    if (ChunkEmpty(state) && byteCount > Blake3ChunkLength) {
      const std::uint64_t end = state.ChunkCounter + (byteCount - 1) / Blake3ChunkLength;
      const std::uint64_t chunks =
          std::min(Blake3SubtreeChunksAt(state.ChunkCounter - state.FirstChunk, end - state.FirstChunk), GroupChunks);
      std::uint8_t cv[32];
      GroupCv(p, chunks, state.ChunkCounter, cv);
      state.ChunkCounter += chunks;
      PushCv(state, cv, state.ChunkCounter);
      p += chunks * Blake3ChunkLength;
      byteCount -= chunks * Blake3ChunkLength;
      continue;
    }
    const std::size_t n = FeedChunk(state, p, byteCount);
    p += n;
    byteCount -= n;
  }
}

void Blake3Final(TBlake3State& state, std::uint8_t* digest) {
  std::uint32_t out[8];
  MergeAll(state, out, blake3::Root);
  StoreWords(digest, out);
  Wipe(state);
}

void Blake3SubtreeCv(TBlake3State& state, TBlake3Cv& cv) {
  std::uint32_t out[8];
  MergeAll(state, out, 0);
  StoreWords(cv, out);
  Wipe(state);
}

void Blake3PushSubtree(TBlake3State& state, const TBlake3Cv& cv, std::uint64_t chunks) {
  state.ChunkCounter += chunks;
  PushCv(state, cv, state.ChunkCounter);
}

std::uint64_t Blake3SubtreeChunksAt(std::uint64_t first, std::uint64_t end) {
  const std::uint64_t fits = std::bit_floor(end - first);
  return first == 0 ? fits : std::min(first & (~first + 1), fits);
}
