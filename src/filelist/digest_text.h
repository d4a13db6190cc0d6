#pragma once
// A node's digest text, kept small: a million listed files carry a million of
// these. Plain upper-case hex, as the run writes it, is kept as the bytes it
// spells, half its length; any other text is kept as it is. Up to 32 bytes of
// either sit in the record itself (digests up to SHA-256's need no heap block),
// longer ones in a heap block of their exact size. The text is made again only where
// it is read, and always comes back byte for byte as it went in.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class TDigestText final {
 public:
  TDigestText() = default;
  TDigestText(std::string_view text) { assign(text); }
  TDigestText(const char* text) { assign(text); }
  TDigestText(const std::string& text) { assign(text); }
  TDigestText(const TDigestText& other);
  TDigestText(TDigestText&& other) noexcept;
  ~TDigestText() { clear(); }
  TDigestText& operator=(const TDigestText& other);
  TDigestText& operator=(TDigestText&& other) noexcept;
  TDigestText& operator=(std::string_view text) { return assign(text); }
  TDigestText& operator=(const char* text) { return assign(text); }
  TDigestText& operator=(const std::string& text) { return assign(text); }

  TDigestText& assign(std::string_view text);
  void clear();

  bool empty() const { return FForm == dfEmpty; }
  std::size_t size() const;  // of the text
  char front() const;

  std::string Text() const;
  void AppendTo(std::string& out) const;
  operator std::string() const { return Text(); }

  friend bool operator==(const TDigestText& a, std::string_view b);
  friend std::string operator+(std::string a, const TDigestText& b) {
    b.AppendTo(a);
    return a;
  }
  friend std::string& operator+=(std::string& a, const TDigestText& b) {
    b.AppendTo(a);
    return a;
  }

 private:
  enum TForm : std::uint8_t { dfEmpty, dfInlineBytes, dfInlineText, dfBlockBytes, dfBlockText };
  static constexpr std::size_t SlotSize = 32;

  bool IsPacked() const { return FForm == dfInlineBytes || FForm == dfBlockBytes; }
  bool IsInline() const { return FForm == dfInlineBytes || FForm == dfInlineText; }
  std::size_t StoredSize() const;  // bytes for packed forms, characters for text forms
  const unsigned char* Stored() const;
  void Keep(const unsigned char* stored, std::size_t size, bool packed);
  void TakeFrom(TDigestText& other);

  // Inline: the stored bytes. Block: the block's address, then its size as 4 bytes.
  // No member needs more than byte alignment, so the record leaves no hole around it.
  unsigned char FSlot[SlotSize] = {};
  TForm FForm = dfEmpty;
  std::uint8_t FInlineSize = 0;
};

// A stored text from a dash on is the placeholder of a file that could not be
// read when the list was made: the list holds no digest of it.
inline bool HoldsUsableDigest(const TDigestText& digest) { return !digest.empty() && digest.front() != '-'; }
