/*
 * Implements the streaming frame for every registered digest. StreamUpdate adds the input's bit
 * count, tops up a partly filled Buffer, compresses whole blocks where they lie and keeps the tail
 * in Buffer. StreamFinal appends any final partial byte and the padding bit, then moves to an
 * extra block if the padding runs past LengthThreshold. It then writes the length field and the
 * digest in the order the shape names, and clears the context. Both work on the context's Fill,
 * Buffer, BitCount and State, so any number of Update calls come before one Final.
 */
#include "stream.h"

#include <algorithm>

#include "bytes.h"

namespace {

// Only these layouts carry BitCount's upper two words; the others keep a 64-bit count in words 0
// and 1.
bool HasLongCount(TLengthLayout layout) {
  return layout == TLengthLayout::BigEndian128 || layout == TLengthLayout::BigEndian256;
}

// Adds to BitCount as an exact unsigned sum; a carry out of the top word is dropped.
void AddBits(TDigestContext& context, std::uint64_t bits, bool longCount) {
  std::uint64_t low = (static_cast<std::uint64_t>(context.BitCount[1]) << 32) | context.BitCount[0];
  std::uint64_t sum = low + bits;
  context.BitCount[0] = static_cast<std::uint32_t>(sum);
  context.BitCount[1] = static_cast<std::uint32_t>(sum >> 32);
  // A wrapped unsigned sum is smaller than its addend: low 0xFFFFFFFFFFFFFFF8 plus 8 gives 0, so
  // the upper pair gains one.
  if (longCount && sum < low) {
    std::uint64_t high = (static_cast<std::uint64_t>(context.BitCount[3]) << 32) | context.BitCount[2];
    ++high;
    context.BitCount[2] = static_cast<std::uint32_t>(high);
    context.BitCount[3] = static_cast<std::uint32_t>(high >> 32);
  }
}

void WriteLength(const TDigestShape& shape, const TDigestContext& context, std::uint8_t* block) {
  switch (shape.Length) {
    case TLengthLayout::LittleEndian64:
      StoreLE32(block + 56, context.BitCount[0]);
      StoreLE32(block + 60, context.BitCount[1]);
      break;
    case TLengthLayout::BigEndian64:
      StoreBE32(block + 56, context.BitCount[1]);
      StoreBE32(block + 60, context.BitCount[0]);
      break;
    case TLengthLayout::BigEndian128:
    case TLengthLayout::BigEndian256: {
      // The count's 128 bits fill the block's last 16 bytes; Whirlpool's upper 128 bits stay zero.
      std::uint8_t* field = block + shape.BlockLength - 16;
      // Word 3 goes to the field's first four bytes, so the most significant word comes first;
      // with Whirlpool's 64-byte block the field starts at byte 48.
      for (int word = 3; word >= 0; --word) StoreBE32(field + 4 * (3 - word), context.BitCount[word]);
      break;
    }
  }
}

void WriteDigest(const TDigestShape& shape, const TDigestContext& context, TDigest& digest) {
  switch (shape.Output) {
    case TOutputOrder::LittleEndianWords:
      for (int i = 0; i < shape.DigestLength / 4; ++i) StoreLE32(digest + 4 * i, context.State[i]);
      break;
    case TOutputOrder::BigEndianWords:
      for (int i = 0; i < shape.DigestLength / 4; ++i) StoreBE32(digest + 4 * i, context.State[i]);
      break;
    case TOutputOrder::BigEndianLongs:
      for (int i = 0; i < shape.DigestLength / 8; ++i) StoreBE64(digest + 8 * i, LoadStateLong(context.State, i));
      break;
    case TOutputOrder::StateBytes:
      std::memcpy(digest, context.State, shape.DigestLength);
      break;
  }
}

}  // namespace

void StreamUpdate(const TDigestShape& shape, TCompress compress, TDigestContext& context, const void* data,
                  std::int32_t byteCount) {
  if (byteCount <= 0) return;  // negative counts are treated as empty input
  AddBits(context, static_cast<std::uint64_t>(byteCount) * 8, HasLongCount(shape.Length));

  const auto* p = static_cast<const std::uint8_t*>(data);
  std::size_t remaining = static_cast<std::size_t>(byteCount);
  const std::size_t block = shape.BlockLength;

  if (context.Fill > 0) {
    // With a 64-byte block, Fill 60 and 10 new bytes, take is 4: the buffered block is compressed
    // and the last 6 bytes are buffered below.
    std::size_t take = std::min(block - context.Fill, remaining);
    std::memcpy(context.Buffer + context.Fill, p, take);
    context.Fill += static_cast<std::int32_t>(take);
    p += take;
    remaining -= take;
    // Input that ends before the block is full stays in Buffer uncompressed.
    if (static_cast<std::size_t>(context.Fill) < block) return;
    context.Fill = 0;
    compress(context.State, context.Buffer, 1);
  }
  // Whole blocks are compressed where they lie: copying each through Buffer
  // first would cost a pass over the data and change no result.
  if (std::size_t whole = remaining / block; whole > 0) {
    compress(context.State, p, whole);
    p += whole * block;
    remaining -= whole * block;
  }
  std::memcpy(context.Buffer, p, remaining);
  context.Fill = static_cast<std::int32_t>(remaining);
}

void StreamFinal(const TDigestShape& shape, TCompress compress, TDigestContext& context, TDigest& digest,
                 std::uint8_t bits, std::int32_t bitCount) {
  const int fill = context.Fill;
  if (bitCount >= 1 && bitCount <= 7) {
    // For bitCount 3 the mask is 0xE0, keeping the top three bits, and 0x10 puts the padding bit
    // right after them.
    const auto mask = static_cast<std::uint8_t>(0xFF00u >> bitCount);
    context.Buffer[fill] = static_cast<std::uint8_t>((bits & mask) | (0x80u >> bitCount));
    AddBits(context, static_cast<std::uint64_t>(bitCount), HasLongCount(shape.Length));
  } else {
    context.Buffer[fill] = 0x80;
  }
  std::memset(context.Buffer + fill + 1, 0, shape.BlockLength - fill - 1);
  // Once the padding byte sits at or past LengthThreshold, the length no longer fits after it. For
  // Whirlpool, fill 40 against threshold 32 means this block is compressed first and a zeroed
  // block carries the length.
  if (fill >= shape.LengthThreshold) {
    compress(context.State, context.Buffer, 1);
    std::memset(context.Buffer, 0, shape.BlockLength);
  }
  WriteLength(shape, context, context.Buffer);
  compress(context.State, context.Buffer, 1);
  WriteDigest(shape, context, digest);
  // The context is caller-owned and outlives this call, so the wipe stays.
  std::memset(&context, 0, sizeof context);
}
