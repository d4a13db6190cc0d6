// MD5, RFC 1321.
#include "bytes.h"
#include "modules.h"
#include "stream.h"

namespace {

// RFC 1321, 3.4: the integer part of 2^32 * |sin(i)|, i = 1..64.
constexpr std::uint32_t K[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The four round functions. G is written as a sum of two disjoint terms so
// the two halves can be computed in parallel; I keeps one NOT off the chain.
inline std::uint32_t F(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
// For each bit, G takes x where z is 1 and y where z is 0: with x = 0xF0, y = 0x0F and z = 0xFF it
// yields 0xF0. The + never carries, because no bit is set in both terms.
inline std::uint32_t G(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) + (y & ~z); }
inline std::uint32_t H(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
inline std::uint32_t I(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return y ^ (x | ~z); }

// Fn and S are template arguments, so each of the 64 calls below compiles to a fixed round
// function and rotation with no indirect call. Only a is written, and the caller rotates roles by
// naming the words in a new order.
template <std::uint32_t (*Fn)(std::uint32_t, std::uint32_t, std::uint32_t), int S>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t c, std::uint32_t d, std::uint32_t x,
                 std::uint32_t k) {
  // All sums wrap modulo 2^32. The rotation covers a, the round function, the message word and the
  // constant, and b is added after it.
  a = b + std::rotl(a + Fn(b, c, d) + x + k, S);
}

// Runs count consecutive 64-byte blocks through the four-word state. The chaining words stay in
// locals across blocks and reach state[] only after the last block, so with count 0 state is
// written back unchanged.
void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  std::uint32_t a0 = state[0], b0 = state[1], c0 = state[2], d0 = state[3];
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t x[16];
    // MD5 reads its sixteen message words little-endian.
    for (int i = 0; i < 16; ++i) x[i] = LoadLE32(blocks + 4 * i);
    // This is a working copy, so the chaining value survives the 64 steps and is added back after
    // them.
    std::uint32_t a = a0, b = b0, c = c0, d = d0;

    // Two steps a line keep the rounds readable as the tables they are.
    // clang-format off
    Step<F, 7>(a, b, c, d, x[0], K[0]);     Step<F, 12>(d, a, b, c, x[1], K[1]);
    // Each step writes the word named first, and that word cycles a, d, c, b. Round one takes the
    // message words in order 0 to 15 and repeats the shifts 7, 12, 17, 22.
    Step<F, 17>(c, d, a, b, x[2], K[2]);    Step<F, 22>(b, c, d, a, x[3], K[3]);
    Step<F, 7>(a, b, c, d, x[4], K[4]);     Step<F, 12>(d, a, b, c, x[5], K[5]);
    Step<F, 17>(c, d, a, b, x[6], K[6]);    Step<F, 22>(b, c, d, a, x[7], K[7]);
    Step<F, 7>(a, b, c, d, x[8], K[8]);     Step<F, 12>(d, a, b, c, x[9], K[9]);
    Step<F, 17>(c, d, a, b, x[10], K[10]); Step<F, 22>(b, c, d, a, x[11], K[11]);
    Step<F, 7>(a, b, c, d, x[12], K[12]);  Step<F, 12>(d, a, b, c, x[13], K[13]);
    Step<F, 17>(c, d, a, b, x[14], K[14]); Step<F, 22>(b, c, d, a, x[15], K[15]);

    // Round two takes word (1 + 5i) mod 16 at step i: 1, 6, 11, 0, 5 and so on.
    Step<G, 5>(a, b, c, d, x[1], K[16]);   Step<G, 9>(d, a, b, c, x[6], K[17]);
    Step<G, 14>(c, d, a, b, x[11], K[18]); Step<G, 20>(b, c, d, a, x[0], K[19]);
    Step<G, 5>(a, b, c, d, x[5], K[20]);   Step<G, 9>(d, a, b, c, x[10], K[21]);
    Step<G, 14>(c, d, a, b, x[15], K[22]); Step<G, 20>(b, c, d, a, x[4], K[23]);
    Step<G, 5>(a, b, c, d, x[9], K[24]);   Step<G, 9>(d, a, b, c, x[14], K[25]);
    Step<G, 14>(c, d, a, b, x[3], K[26]);  Step<G, 20>(b, c, d, a, x[8], K[27]);
    Step<G, 5>(a, b, c, d, x[13], K[28]);  Step<G, 9>(d, a, b, c, x[2], K[29]);
    Step<G, 14>(c, d, a, b, x[7], K[30]);  Step<G, 20>(b, c, d, a, x[12], K[31]);

    // Round three takes word (5 + 3i) mod 16: 5, 8, 11, 14, 1 and so on.
    Step<H, 4>(a, b, c, d, x[5], K[32]);   Step<H, 11>(d, a, b, c, x[8], K[33]);
    Step<H, 16>(c, d, a, b, x[11], K[34]); Step<H, 23>(b, c, d, a, x[14], K[35]);
    Step<H, 4>(a, b, c, d, x[1], K[36]);   Step<H, 11>(d, a, b, c, x[4], K[37]);
    Step<H, 16>(c, d, a, b, x[7], K[38]);  Step<H, 23>(b, c, d, a, x[10], K[39]);
    Step<H, 4>(a, b, c, d, x[13], K[40]);  Step<H, 11>(d, a, b, c, x[0], K[41]);
    Step<H, 16>(c, d, a, b, x[3], K[42]);  Step<H, 23>(b, c, d, a, x[6], K[43]);
    Step<H, 4>(a, b, c, d, x[9], K[44]);   Step<H, 11>(d, a, b, c, x[12], K[45]);
    Step<H, 16>(c, d, a, b, x[15], K[46]); Step<H, 23>(b, c, d, a, x[2], K[47]);

    // Round four takes word 7i mod 16: 0, 7, 14, 5, 12 and so on.
    Step<I, 6>(a, b, c, d, x[0], K[48]);   Step<I, 10>(d, a, b, c, x[7], K[49]);
    Step<I, 15>(c, d, a, b, x[14], K[50]); Step<I, 21>(b, c, d, a, x[5], K[51]);
    Step<I, 6>(a, b, c, d, x[12], K[52]);  Step<I, 10>(d, a, b, c, x[3], K[53]);
    Step<I, 15>(c, d, a, b, x[10], K[54]); Step<I, 21>(b, c, d, a, x[1], K[55]);
    Step<I, 6>(a, b, c, d, x[8], K[56]);   Step<I, 10>(d, a, b, c, x[15], K[57]);
    Step<I, 15>(c, d, a, b, x[6], K[58]);  Step<I, 21>(b, c, d, a, x[13], K[59]);
    Step<I, 6>(a, b, c, d, x[4], K[60]);   Step<I, 10>(d, a, b, c, x[11], K[61]);
    Step<I, 15>(c, d, a, b, x[2], K[62]);  Step<I, 21>(b, c, d, a, x[9], K[63]);

    // Feed-forward: the block's output is added, wrapping, to the chaining value that went in.
    a0 += a; b0 += b; c0 += c; d0 += d;
    // clang-format on
  }
  state[0] = a0;
  state[1] = b0;
  state[2] = c0;
  state[3] = d0;
}

// Shape gives the 64-byte block, the 56-byte mark after which the little-endian 64-bit length
// follows the padding, and the 16-byte digest of four little-endian words.
struct Md5 final {
  static constexpr TDigestShape Shape{64, 56, TLengthLayout::LittleEndian64, TOutputOrder::LittleEndianWords, 16};
  // RFC 1321, 3.3: A, B, C, D.
  static constexpr std::array<std::uint32_t, 4> Initial{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
  // The portable compression is the only form here and is taken directly, not through a backend.
  static constexpr TCompress Compress = CompressBlocks;
};

constexpr std::uint32_t Oid[] = {1, 2, 840, 113549, 2, 5};
// The descriptor is built at compile time at namespace scope, so the address handed to the
// registry stays valid for the whole run.
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Md5>(daMD5, "MD5", Oid);

}  // namespace

// Registers the descriptor under daMD5.
void StartMD5() { RegisterDigest(daMD5, &Descriptor); }
