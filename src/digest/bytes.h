#pragma once
// Word loads, stores and rotations for the compression functions. x86 reads
// unaligned words directly; memcpy keeps that legal and compiles to one move.

#include <bit>
#include <cstdint>
#include <cstring>

inline std::uint32_t LoadLE32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  return v;
}
inline std::uint32_t LoadBE32(const std::uint8_t* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
  return v;
}
inline std::uint64_t LoadLE64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  return v;
}
inline std::uint64_t LoadBE64(const std::uint8_t* p) {
  std::uint64_t v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  return v;
}
inline void StoreLE32(std::uint8_t* p, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}
inline void StoreBE32(std::uint8_t* p, std::uint32_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap32(v);
  std::memcpy(p, &v, 4);
}
inline void StoreLE64(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}
inline void StoreBE64(std::uint8_t* p, std::uint64_t v) {
  if constexpr (std::endian::native == std::endian::little) v = __builtin_bswap64(v);
  std::memcpy(p, &v, 8);
}

// SHA-512 keeps its 64-bit words in State as low word then high word, which
// is a plain little-endian 64-bit array; these move them in and out.
inline std::uint64_t LoadStateLong(const std::uint32_t* state, int i) {
  return static_cast<std::uint64_t>(state[2 * i]) | static_cast<std::uint64_t>(state[2 * i + 1]) << 32;
}
inline void StoreStateLong(std::uint32_t* state, int i, std::uint64_t v) {
  state[2 * i] = static_cast<std::uint32_t>(v);
  state[2 * i + 1] = static_cast<std::uint32_t>(v >> 32);
}
