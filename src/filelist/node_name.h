#pragma once
// A node's name, kept small: a million listed files carry a million of these.
// The record holds one address; the bytes sit in a slot of their exact size in
// the slot store, behind their length, and end in a NUL so the name can go to
// the system as it is. Reads see it as a string_view.

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

class TNodeName final {
 public:
  TNodeName() = default;
  TNodeName(std::string_view text) { assign(text); }
  TNodeName(const char* text) { assign(text); }
  TNodeName(const std::string& text) { assign(text); }
  TNodeName(const TNodeName& other) { assign(other.View()); }
  TNodeName(TNodeName&& other) noexcept : FBlock(other.FBlock) { other.FBlock = nullptr; }
  ~TNodeName() { clear(); }
  TNodeName& operator=(const TNodeName& other) { return assign(other.View()); }
  TNodeName& operator=(TNodeName&& other) noexcept;
  TNodeName& operator=(std::string_view text) { return assign(text); }
  TNodeName& operator=(const char* text) { return assign(text); }
  TNodeName& operator=(const std::string& text) { return assign(text); }

  TNodeName& assign(std::string_view text);
  void clear() noexcept;

  std::string_view View() const;
  operator std::string_view() const { return View(); }
  std::string Text() const { return std::string(View()); }
  operator std::string() const { return Text(); }
  const char* c_str() const;
  const char* data() const { return c_str(); }
  std::size_t size() const { return View().size(); }
  bool empty() const { return FBlock == nullptr; }
  char front() const { return View().front(); }
  char back() const { return View().back(); }
  char operator[](std::size_t at) const { return View()[at]; }

  // The string_view searches, so call sites read as they would on a string.
  std::size_t find(std::string_view part, std::size_t from = 0) const { return View().find(part, from); }
  std::size_t find(char c, std::size_t from = 0) const { return View().find(c, from); }
  std::size_t rfind(std::string_view part, std::size_t from = std::string_view::npos) const {
    return View().rfind(part, from);
  }
  std::size_t rfind(char c, std::size_t from = std::string_view::npos) const { return View().rfind(c, from); }
  bool starts_with(std::string_view part) const { return View().starts_with(part); }
  bool ends_with(std::string_view part) const { return View().ends_with(part); }
  std::string_view substr(std::size_t from, std::size_t count = std::string_view::npos) const {
    return View().substr(from, count);
  }

  friend bool operator==(const TNodeName& a, const TNodeName& b) { return a.View() == b.View(); }
  friend bool operator==(const TNodeName& a, std::string_view b) { return a.View() == b; }
  friend bool operator==(const TNodeName& a, const char* b) { return a.View() == b; }
  friend bool operator==(const TNodeName& a, const std::string& b) { return a.View() == b; }
  friend std::strong_ordering operator<=>(const TNodeName& a, const TNodeName& b) { return a.View() <=> b.View(); }
  friend std::strong_ordering operator<=>(const TNodeName& a, std::string_view b) { return a.View() <=> b; }
  friend std::string operator+(std::string a, const TNodeName& b) { return a.append(b.View()); }
  friend std::string operator+(const TNodeName& a, std::string_view b) { return a.Text().append(b); }
  friend std::string operator+(const TNodeName& a, const char* b) { return a.Text().append(b); }
  friend std::string operator+(const TNodeName& a, char b) { return a.Text() + b; }
  friend std::string& operator+=(std::string& a, const TNodeName& b) { return a.append(b.View()); }
  friend std::ostream& operator<<(std::ostream& out, const TNodeName& name);

 private:
  std::size_t HeaderSize() const;

  // nullptr for an empty name.
  unsigned char* FBlock = nullptr;
};
