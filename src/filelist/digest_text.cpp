/*
 * Keeps each digest text in one slot_store block: a header byte whose low bit marks packed hex and
 * whose other bits give the stored size, a four-byte size after it when that field is 127, then
 * the stored bytes. assign chooses the form and builds the block. clear and CopyFrom work out the
 * block's length again from its header, so Give always gets back the size that Take was given. The
 * readers turn packed bytes back into two upper-case digits each through HexDigits.
 */
#include "filelist/digest_text.h"

#include <cstring>

#include "filelist/slot_store.h"

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

// The first byte of a block: the packed flag in the low bit, the stored size in
// the others; sizes from LongSize on follow it as four bytes.
constexpr unsigned char PackedFlag = 1;
// Seven bits hold sizes 0 to 126, and 127 marks the long header: a packed size of 20 gives header
// byte 41, while a size of 200 gives byte 254 followed by 200 in four bytes.
constexpr std::size_t LongSize = 127;
constexpr std::size_t LongHeaderSize = 1 + sizeof(std::uint32_t);

int UpperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only a text that packing gives back exactly: upper-case digits in pairs.
bool IsPackable(std::string_view text) {
  // Empty or odd-length text, and lower-case hex such as "ab", stay as text, since packing would
  // bring it back as "AB".
  if (text.empty() || text.size() % 2 != 0) return false;
  for (char c : text) {
    if (UpperHexValue(c) < 0) return false;
  }
  return true;
}

std::size_t HeaderSizeFor(std::size_t storedSize) { return storedSize < LongSize ? 1 : LongHeaderSize; }

}  // namespace

TDigestText& TDigestText::operator=(const TDigestText& other) {
  if (this != &other) {
    clear();
    CopyFrom(other);
  }
  return *this;
}

TDigestText& TDigestText::operator=(TDigestText&& other) noexcept {
  if (this != &other) {
    clear();
    // The block changes owner; other is left empty, so its destructor gives nothing back to the
    // store.
    FBlock = other.FBlock;
    other.FBlock = nullptr;
  }
  return *this;
}

TDigestText& TDigestText::assign(std::string_view text) {
  if (text.empty()) {
    clear();
    return *this;
  }
  bool packed = IsPackable(text);
  // Packing "1A2B" stores the two bytes 0x1A and 0x2B.
  std::size_t size = packed ? text.size() / 2 : text.size();
  std::size_t headerSize = HeaderSizeFor(size);
  // Filled before the old block goes: the text may lie in it.
  unsigned char* block = slot_store::Take(headerSize + size);
  if (headerSize == 1) {
    block[0] = static_cast<unsigned char>(size << 1 | (packed ? PackedFlag : 0));
  } else {
    block[0] = static_cast<unsigned char>(LongSize << 1 | (packed ? PackedFlag : 0));
    auto longSize = static_cast<std::uint32_t>(size);
    // Written in host byte order, and StoredSize reads it back the same way.
    std::memcpy(block + 1, &longSize, sizeof longSize);
  }
  unsigned char* stored = block + headerSize;
  if (packed) {
    for (std::size_t i = 0; i < size; ++i) {
      stored[i] = static_cast<unsigned char>(UpperHexValue(text[2 * i]) << 4 | UpperHexValue(text[2 * i + 1]));
    }
  } else {
    std::memcpy(stored, text.data(), size);
  }
  clear();
  FBlock = block;
  return *this;
}

void TDigestText::CopyFrom(const TDigestText& other) {
  if (other.empty()) return;
  std::size_t blockSize = other.HeaderSize() + other.StoredSize();
  FBlock = slot_store::Take(blockSize);
  std::memcpy(FBlock, other.FBlock, blockSize);
}

void TDigestText::clear() noexcept {
  if (empty()) return;
  slot_store::Give(FBlock, HeaderSize() + StoredSize());
  FBlock = nullptr;
}

bool TDigestText::IsPacked() const { return FBlock && (FBlock[0] & PackedFlag); }

// Reads the header byte without checking it, so it is called only on a non-empty text.
std::size_t TDigestText::HeaderSize() const { return std::size_t{FBlock[0]} >> 1 < LongSize ? 1 : LongHeaderSize; }

std::size_t TDigestText::StoredSize() const {
  if (empty()) return 0;
  std::size_t size = std::size_t{FBlock[0]} >> 1;
  if (size < LongSize) return size;
  std::uint32_t longSize;
  std::memcpy(&longSize, FBlock + 1, sizeof longSize);
  return longSize;
}

std::size_t TDigestText::size() const { return IsPacked() ? 2 * StoredSize() : StoredSize(); }

// Needs a non-empty text. A packed first byte of 0x1A gives '1', its high digit.
char TDigestText::front() const {
  unsigned char first = Stored()[0];
  return IsPacked() ? HexDigits[first >> 4] : static_cast<char>(first);
}

std::string TDigestText::Text() const {
  std::string text;
  AppendTo(text);
  return text;
}

void TDigestText::AppendTo(std::string& out) const {
  if (empty()) return;
  const unsigned char* stored = Stored();
  std::size_t size = StoredSize();
  if (!IsPacked()) {
    out.append(reinterpret_cast<const char*>(stored), size);
    return;
  }
  // The output grows once, and the digit pairs are then written in place after the existing
  // characters.
  std::size_t at = out.size();
  out.resize(at + 2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    out[at + 2 * i] = HexDigits[stored[i] >> 4];
    out[at + 2 * i + 1] = HexDigits[stored[i] & 0xF];
  }
}

bool operator==(const TDigestText& a, std::string_view b) {
  // Packed texts count two characters per stored byte here, so the lengths match before any byte
  // is compared.
  if (a.size() != b.size()) return false;
  if (a.empty()) return true;
  const unsigned char* stored = a.Stored();
  if (!a.IsPacked()) return std::memcmp(stored, b.data(), b.size()) == 0;
  // Each stored byte is checked against its two upper-case digits, so "1a" never equals a packed
  // 0x1A.
  for (std::size_t i = 0; i < a.StoredSize(); ++i) {
    if (b[2 * i] != HexDigits[stored[i] >> 4] || b[2 * i + 1] != HexDigits[stored[i] & 0xF]) return false;
  }
  return true;
}
