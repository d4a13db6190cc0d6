#pragma once
// BLAKE3's rounds, written once for every form: L gives the word type V
// (a 32-bit word, or a vector with one input's word in each lane) and its
// Add, Xor and the four rotations. Internal linkage, like every such body:
// each form's file compiles its own copy with its own instruction set.
#include <cstddef>
#include <cstdint>
#include <utility>

#include "blake3_compress.h"

namespace {

template <class L, class V>
void Blake3G(V (&v)[16], int a, int b, int c, int d, V x, V y) {
  v[a] = L::Add(L::Add(v[a], v[b]), x);
  v[d] = L::Ror16(L::Xor(v[d], v[a]));
  v[c] = L::Add(v[c], v[d]);
  v[b] = L::Ror12(L::Xor(v[b], v[c]));
  v[a] = L::Add(L::Add(v[a], v[b]), y);
  v[d] = L::Ror8(L::Xor(v[d], v[a]));
  v[c] = L::Add(v[c], v[d]);
  v[b] = L::Ror7(L::Xor(v[b], v[c]));
}

// Round R: the columns, then the diagonals, each message word where the
// schedule puts it for that round.
template <class L, std::size_t R, class V>
void Blake3Round(V (&v)[16], const V (&m)[16]) {
  constexpr const std::uint8_t* w = blake3::Schedule.Word[R];
  Blake3G<L>(v, 0, 4, 8, 12, m[w[0]], m[w[1]]);
  Blake3G<L>(v, 1, 5, 9, 13, m[w[2]], m[w[3]]);
  Blake3G<L>(v, 2, 6, 10, 14, m[w[4]], m[w[5]]);
  Blake3G<L>(v, 3, 7, 11, 15, m[w[6]], m[w[7]]);
  Blake3G<L>(v, 0, 5, 10, 15, m[w[8]], m[w[9]]);
  Blake3G<L>(v, 1, 6, 11, 12, m[w[10]], m[w[11]]);
  Blake3G<L>(v, 2, 7, 8, 13, m[w[12]], m[w[13]]);
  Blake3G<L>(v, 3, 4, 9, 14, m[w[14]], m[w[15]]);
}

// All seven rounds on the state `v`.
template <class L, class V>
void Blake3Rounds(V (&v)[16], const V (&m)[16]) {
  [&]<std::size_t... R>(std::index_sequence<R...>) { (Blake3Round<L, R>(v, m), ...); }
  (std::make_index_sequence<blake3::Rounds>{});
}

}  // namespace
