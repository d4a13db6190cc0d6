#pragma once
// The identification lines that tell hash lists apart from other files: the
// second line of each format, at a fixed byte offset. Their contact addresses
// and the legacy title are build-time settings of fixed width.

#include <cstddef>
#include <string_view>

// Both formats open with a 53-character title line and CR LF.
inline constexpr std::size_t IdentOffset = 55;

// "version 2.0 (Email: " + 19-character address + ")": 40 bytes.
std::string_view FohIdentLine();
// 8-byte title + " v1.0.7.3 (Email: " + 21-character address + ")": 48 bytes.
std::string_view HshIdentLine();
