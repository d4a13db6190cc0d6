#pragma once
// A node's digest text, kept small: a million listed files carry a million of
// these. Plain upper-case hex, as the run writes it, is kept as the bytes it
// spells, half its length; any other text is kept as it is. The record holds
// one address; the bytes sit in a slot of their exact size in the digest store,
// behind one byte that says which form they take and how many there are. The
// text is made again only where it is read, and always comes back byte for byte
// as it went in.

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
  TDigestText(const TDigestText& other) { CopyFrom(other); }
  TDigestText(TDigestText&& other) noexcept : FBlock(other.FBlock) { other.FBlock = nullptr; }
  ~TDigestText() { clear(); }
  TDigestText& operator=(const TDigestText& other);
  TDigestText& operator=(TDigestText&& other) noexcept;
  TDigestText& operator=(std::string_view text) { return assign(text); }
  TDigestText& operator=(const char* text) { return assign(text); }
  TDigestText& operator=(const std::string& text) { return assign(text); }

  TDigestText& assign(std::string_view text);
  void clear() noexcept;

  bool empty() const { return FBlock == nullptr; }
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
  bool IsPacked() const;
  std::size_t StoredSize() const;  // bytes for the packed form, characters for text
  std::size_t HeaderSize() const;
  const unsigned char* Stored() const { return FBlock + HeaderSize(); }
  void CopyFrom(const TDigestText& other);

  // nullptr for an empty text.
  unsigned char* FBlock = nullptr;
};

// A stored text from a dash on is the placeholder of a file that could not be
// read when the list was made: the list holds no digest of it.
inline bool HoldsUsableDigest(const TDigestText& digest) { return !digest.empty() && digest.front() != '-'; }
