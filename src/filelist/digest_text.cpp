#include "filelist/digest_text.h"

#include <cstring>
#include <memory>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

int UpperHexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Only a text that packing gives back exactly: upper-case digits in pairs.
bool IsPackable(std::string_view text) {
  if (text.empty() || text.size() % 2 != 0) return false;
  for (char c : text) {
    if (UpperHexValue(c) < 0) return false;
  }
  return true;
}

}  // namespace

TDigestText::TDigestText(const TDigestText& other) { Keep(other.Stored(), other.StoredSize(), other.IsPacked()); }

TDigestText::TDigestText(TDigestText&& other) noexcept { TakeFrom(other); }

TDigestText& TDigestText::operator=(const TDigestText& other) {
  if (this != &other) {
    clear();
    Keep(other.Stored(), other.StoredSize(), other.IsPacked());
  }
  return *this;
}

TDigestText& TDigestText::operator=(TDigestText&& other) noexcept {
  if (this != &other) {
    clear();
    TakeFrom(other);
  }
  return *this;
}

TDigestText& TDigestText::assign(std::string_view text) {
  bool packed = IsPackable(text);
  std::size_t size = packed ? text.size() / 2 : text.size();
  // Built aside first: the text may lie in this record's own storage.
  unsigned char small[SlotSize];
  std::unique_ptr<unsigned char[]> large;
  unsigned char* stored = small;
  if (size > SlotSize) stored = (large = std::make_unique_for_overwrite<unsigned char[]>(size)).get();
  if (packed) {
    for (std::size_t i = 0; i < size; ++i) {
      stored[i] = static_cast<unsigned char>(UpperHexValue(text[2 * i]) << 4 | UpperHexValue(text[2 * i + 1]));
    }
  } else if (size) {
    std::memcpy(stored, text.data(), size);
  }
  clear();
  Keep(stored, size, packed);
  return *this;
}

// Takes over what `other` holds, its block included, and leaves it empty.
void TDigestText::TakeFrom(TDigestText& other) {
  std::memcpy(FSlot, other.FSlot, SlotSize);
  FForm = other.FForm;
  FInlineSize = other.FInlineSize;
  other.FForm = dfEmpty;
}

void TDigestText::Keep(const unsigned char* stored, std::size_t size, bool packed) {
  if (size == 0) return;
  if (size <= SlotSize) {
    std::memcpy(FSlot, stored, size);
    FInlineSize = static_cast<std::uint8_t>(size);
    FForm = packed ? dfInlineBytes : dfInlineText;
    return;
  }
  unsigned char* block = new unsigned char[size];
  std::memcpy(block, stored, size);
  auto blockSize = static_cast<std::uint32_t>(size);
  std::memcpy(FSlot, &block, sizeof block);
  std::memcpy(FSlot + sizeof block, &blockSize, sizeof blockSize);
  FForm = packed ? dfBlockBytes : dfBlockText;
}

void TDigestText::clear() {
  if (!IsInline() && FForm != dfEmpty) delete[] Stored();
  FForm = dfEmpty;
}

std::size_t TDigestText::StoredSize() const {
  if (FForm == dfEmpty) return 0;
  if (IsInline()) return FInlineSize;
  std::uint32_t blockSize;
  std::memcpy(&blockSize, FSlot + sizeof(unsigned char*), sizeof blockSize);
  return blockSize;
}

const unsigned char* TDigestText::Stored() const {
  if (IsInline()) return FSlot;
  const unsigned char* block = nullptr;
  if (FForm != dfEmpty) std::memcpy(&block, FSlot, sizeof block);
  return block;
}

std::size_t TDigestText::size() const { return IsPacked() ? 2 * StoredSize() : StoredSize(); }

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
  const unsigned char* stored = Stored();
  std::size_t size = StoredSize();
  if (!IsPacked()) {
    out.append(reinterpret_cast<const char*>(stored), size);
    return;
  }
  std::size_t at = out.size();
  out.resize(at + 2 * size);
  for (std::size_t i = 0; i < size; ++i) {
    out[at + 2 * i] = HexDigits[stored[i] >> 4];
    out[at + 2 * i + 1] = HexDigits[stored[i] & 0xF];
  }
}

bool operator==(const TDigestText& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const unsigned char* stored = a.Stored();
  if (!a.IsPacked()) return b.empty() || std::memcmp(stored, b.data(), b.size()) == 0;
  for (std::size_t i = 0; i < a.StoredSize(); ++i) {
    if (b[2 * i] != HexDigits[stored[i] >> 4] || b[2 * i + 1] != HexDigits[stored[i] & 0xF]) return false;
  }
  return true;
}
