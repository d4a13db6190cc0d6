#pragma once
// A node's digest text in one pointer: the text lies in a heap block of its own
// exact size, an empty text holds no block. A million listed files carry a
// million of these, so the node keeps 8 bytes instead of a 32-byte string.

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class TDigestText final {
 public:
  TDigestText() = default;
  TDigestText(std::string_view text) { assign(text); }
  TDigestText(const char* text) { assign(text); }
  TDigestText(const std::string& text) { assign(text); }
  TDigestText(const TDigestText& other) : TDigestText(other.View()) {}
  TDigestText(TDigestText&&) noexcept = default;
  TDigestText& operator=(const TDigestText& other) { return assign(other.View()); }
  TDigestText& operator=(TDigestText&&) noexcept = default;
  TDigestText& operator=(std::string_view text) { return assign(text); }
  TDigestText& operator=(const char* text) { return assign(text); }
  TDigestText& operator=(const std::string& text) { return assign(text); }

  // The new block is made before the old one goes, so a text may be assigned a part of itself.
  TDigestText& assign(std::string_view text) {
    std::unique_ptr<char[]> block;
    if (!text.empty()) {
      auto length = static_cast<std::uint32_t>(text.size());
      block = std::make_unique_for_overwrite<char[]>(sizeof length + text.size());
      std::memcpy(block.get(), &length, sizeof length);
      std::memcpy(block.get() + sizeof length, text.data(), text.size());
    }
    FBlock = std::move(block);
    return *this;
  }
  void clear() { FBlock.reset(); }

  bool empty() const { return !FBlock; }
  std::size_t size() const {
    std::uint32_t length = 0;
    if (FBlock) std::memcpy(&length, FBlock.get(), sizeof length);
    return length;
  }
  char front() const { return View().front(); }

  std::string_view View() const { return FBlock ? std::string_view(FBlock.get() + sizeof(std::uint32_t), size()) : ""; }
  operator std::string_view() const { return View(); }
  operator std::string() const { return std::string(View()); }

  friend bool operator==(const TDigestText& a, std::string_view b) { return a.View() == b; }
  friend std::string operator+(std::string a, const TDigestText& b) { return a.append(b.View()); }

 private:
  std::unique_ptr<char[]> FBlock;  // the length as 4 bytes, then the text
};
