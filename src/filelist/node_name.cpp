#include "filelist/node_name.h"

#include <cstdint>
#include <cstring>
#include <ostream>

#include "filelist/slot_store.h"

namespace {

// The first byte of a block is the name's length; lengths from LongSize on
// follow it as four bytes. Bare names are short: one byte serves nearly all.
constexpr std::size_t LongSize = 255;
constexpr std::size_t LongHeaderSize = 1 + sizeof(std::uint32_t);

std::size_t HeaderSizeFor(std::size_t size) { return size < LongSize ? 1 : LongHeaderSize; }

}  // namespace

TNodeName& TNodeName::operator=(TNodeName&& other) noexcept {
  if (this != &other) {
    clear();
    FBlock = other.FBlock;
    other.FBlock = nullptr;
  }
  return *this;
}

TNodeName& TNodeName::assign(std::string_view text) {
  if (text.empty()) {
    clear();
    return *this;
  }
  std::size_t headerSize = HeaderSizeFor(text.size());
  // Filled before the old block goes: the text may lie in it.
  unsigned char* block = slot_store::Take(headerSize + text.size() + 1);
  if (headerSize == 1) {
    block[0] = static_cast<unsigned char>(text.size());
  } else {
    block[0] = static_cast<unsigned char>(LongSize);
    auto longSize = static_cast<std::uint32_t>(text.size());
    std::memcpy(block + 1, &longSize, sizeof longSize);
  }
  std::memcpy(block + headerSize, text.data(), text.size());
  block[headerSize + text.size()] = 0;
  clear();
  FBlock = block;
  return *this;
}

void TNodeName::clear() noexcept {
  if (empty()) return;
  slot_store::Give(FBlock, HeaderSize() + size() + 1);
  FBlock = nullptr;
}

std::size_t TNodeName::HeaderSize() const { return FBlock[0] < LongSize ? 1 : LongHeaderSize; }

std::string_view TNodeName::View() const {
  if (empty()) return {};
  if (FBlock[0] < LongSize) return {reinterpret_cast<const char*>(FBlock + 1), FBlock[0]};
  std::uint32_t longSize;
  std::memcpy(&longSize, FBlock + 1, sizeof longSize);
  return {reinterpret_cast<const char*>(FBlock + LongHeaderSize), longSize};
}

const char* TNodeName::c_str() const { return empty() ? "" : View().data(); }

std::ostream& operator<<(std::ostream& out, const TNodeName& name) { return out << name.View(); }
