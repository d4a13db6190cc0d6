// RIPEMD-160, as its designers specified it (Dobbertin, Bosselaers, Preneel, 1996).
#include "bytes.h"
#include "modules.h"
#include "stream.h"

namespace {

// The five selection functions. F2 is the multiplexer written with one AND
// and two XORs instead of the textbook AND/OR/NOT form. F4 selects by z, an
// older word than x, the one the step before made; as a sum of two disjoint
// terms, y & ~z is added in before x is known, and only x & z and one
// addition wait for it (one operation fewer on the chain than the XOR form).
inline std::uint32_t F1(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ y ^ z; }
// F2 yields y where x has a 1 bit and z where it has a 0, since at a set bit of x, z ^ (y ^ z) is
// y. It is the same formula as MD5's F.
inline std::uint32_t F2(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return z ^ (x & (y ^ z)); }
// F3 sets a bit where x is 1 or y is 0, then flips it where z is 1.
inline std::uint32_t F3(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x | ~y) ^ z; }
// With z = 0xFFFF0000, x = 0x12345678 and y = 0x9ABCDEF0, the terms are 0x12340000 and 0x0000DEF0.
// Their sum, 0x1234DEF0, needs no carry, as no bit is set in both.
inline std::uint32_t F4(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return (x & z) + (y & ~z); }
// F5 is the right line's first function and the left line's last; the right line uses the five
// functions in reverse order.
inline std::uint32_t F5(std::uint32_t x, std::uint32_t y, std::uint32_t z) { return x ^ (y | ~z); }

// Additive constants of the left line's and the right line's five rounds.
constexpr std::uint32_t KL0 = 0x00000000, KL1 = 0x5a827999, KL2 = 0x6ed9eba1, KL3 = 0x8f1bbcdc, KL4 = 0xa953fd4e;
// KL0 and KR4 are zero, so the left line's first round and the right line's last round add no
// constant.
constexpr std::uint32_t KR0 = 0x50a28be6, KR1 = 0x5c4dd124, KR2 = 0x6d703ef3, KR3 = 0x7a6d76e9, KR4 = 0x00000000;

// One step: a takes the new word, and c is rotated by 10 in place, so the
// five words change roles by naming them in rotated order in the next step
// instead of moving them.
template <std::uint32_t (*F)(std::uint32_t, std::uint32_t, std::uint32_t), std::uint32_t K, int S>
inline void Step(std::uint32_t& a, std::uint32_t b, std::uint32_t& c, std::uint32_t d, std::uint32_t e,
                 std::uint32_t x) {
  // The rotation covers a, the selection function, the message word and the constant. e is added
  // after it, and every sum wraps modulo 2^32.
  a = std::rotl(a + F(b, c, d) + x + K, S) + e;
  // c is passed by reference, so the rotated value is what later steps read under its next role.
  c = std::rotl(c, 10);
}

// Runs count consecutive 64-byte blocks through the five-word state. state[] is read at the start
// of each block and written at its end, so each block sees the previous block's result; count 0
// leaves state untouched.
void CompressBlocks(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  // blocks must hold 64 * count bytes, and the pointer steps 64 bytes per block.
  for (; count > 0; --count, blocks += 64) {
    std::uint32_t x[16];
    // The message words are read little-endian, as in MD5.
    for (int i = 0; i < 16; ++i) x[i] = LoadLE32(blocks + 4 * i);
    std::uint32_t al = state[0], bl = state[1], cl = state[2], dl = state[3], el = state[4];
    // Both lines start from the same chaining value and run apart until the final combination.
    std::uint32_t ar = al, br = bl, cr = cl, dr = dl, er = el;

    // Left line on the left, right line on the right: the two are independent
    // until the end, and side by side the compiler can interleave them.
    // Two steps a line keep the rounds readable as the tables they are.
    // clang-format off
    Step<F1, KL0, 11>(al, bl, cl, dl, el, x[0]);        Step<F5, KR0, 8>(ar, br, cr, dr, er, x[5]);
    // The word written first moves back one place each step (a, e, d, c, b), and the other four
    // follow it in rotated order. The right line's first round takes word (9i + 5) mod 16 at step
    // i: 5, 14, 7, 0, 9 and so on.
    Step<F1, KL0, 14>(el, al, bl, cl, dl, x[1]);        Step<F5, KR0, 9>(er, ar, br, cr, dr, x[14]);
    Step<F1, KL0, 15>(dl, el, al, bl, cl, x[2]);        Step<F5, KR0, 9>(dr, er, ar, br, cr, x[7]);
    Step<F1, KL0, 12>(cl, dl, el, al, bl, x[3]);        Step<F5, KR0, 11>(cr, dr, er, ar, br, x[0]);
    Step<F1, KL0, 5>(bl, cl, dl, el, al, x[4]);         Step<F5, KR0, 13>(br, cr, dr, er, ar, x[9]);
    Step<F1, KL0, 8>(al, bl, cl, dl, el, x[5]);         Step<F5, KR0, 15>(ar, br, cr, dr, er, x[2]);
    Step<F1, KL0, 7>(el, al, bl, cl, dl, x[6]);         Step<F5, KR0, 15>(er, ar, br, cr, dr, x[11]);
    Step<F1, KL0, 9>(dl, el, al, bl, cl, x[7]);         Step<F5, KR0, 5>(dr, er, ar, br, cr, x[4]);
    Step<F1, KL0, 11>(cl, dl, el, al, bl, x[8]);        Step<F5, KR0, 7>(cr, dr, er, ar, br, x[13]);
    Step<F1, KL0, 13>(bl, cl, dl, el, al, x[9]);        Step<F5, KR0, 7>(br, cr, dr, er, ar, x[6]);
    Step<F1, KL0, 14>(al, bl, cl, dl, el, x[10]);       Step<F5, KR0, 8>(ar, br, cr, dr, er, x[15]);
    Step<F1, KL0, 15>(el, al, bl, cl, dl, x[11]);       Step<F5, KR0, 11>(er, ar, br, cr, dr, x[8]);
    Step<F1, KL0, 6>(dl, el, al, bl, cl, x[12]);        Step<F5, KR0, 14>(dr, er, ar, br, cr, x[1]);
    Step<F1, KL0, 7>(cl, dl, el, al, bl, x[13]);        Step<F5, KR0, 14>(cr, dr, er, ar, br, x[10]);
    Step<F1, KL0, 9>(bl, cl, dl, el, al, x[14]);        Step<F5, KR0, 12>(br, cr, dr, er, ar, x[3]);
    Step<F1, KL0, 8>(al, bl, cl, dl, el, x[15]);        Step<F5, KR0, 6>(ar, br, cr, dr, er, x[12]);

    // Sixteen steps are three turns of five plus one, so round two starts on e rather than a. Each
    // later round starts one word further back.
    Step<F2, KL1, 7>(el, al, bl, cl, dl, x[7]);         Step<F4, KR1, 9>(er, ar, br, cr, dr, x[6]);
    Step<F2, KL1, 6>(dl, el, al, bl, cl, x[4]);         Step<F4, KR1, 13>(dr, er, ar, br, cr, x[11]);
    Step<F2, KL1, 8>(cl, dl, el, al, bl, x[13]);        Step<F4, KR1, 15>(cr, dr, er, ar, br, x[3]);
    Step<F2, KL1, 13>(bl, cl, dl, el, al, x[1]);        Step<F4, KR1, 7>(br, cr, dr, er, ar, x[7]);
    Step<F2, KL1, 11>(al, bl, cl, dl, el, x[10]);       Step<F4, KR1, 12>(ar, br, cr, dr, er, x[0]);
    Step<F2, KL1, 9>(el, al, bl, cl, dl, x[6]);         Step<F4, KR1, 8>(er, ar, br, cr, dr, x[13]);
    Step<F2, KL1, 7>(dl, el, al, bl, cl, x[15]);        Step<F4, KR1, 9>(dr, er, ar, br, cr, x[5]);
    Step<F2, KL1, 15>(cl, dl, el, al, bl, x[3]);        Step<F4, KR1, 11>(cr, dr, er, ar, br, x[10]);
    Step<F2, KL1, 7>(bl, cl, dl, el, al, x[12]);        Step<F4, KR1, 7>(br, cr, dr, er, ar, x[14]);
    Step<F2, KL1, 12>(al, bl, cl, dl, el, x[0]);        Step<F4, KR1, 7>(ar, br, cr, dr, er, x[15]);
    Step<F2, KL1, 15>(el, al, bl, cl, dl, x[9]);        Step<F4, KR1, 12>(er, ar, br, cr, dr, x[8]);
    Step<F2, KL1, 9>(dl, el, al, bl, cl, x[5]);         Step<F4, KR1, 7>(dr, er, ar, br, cr, x[12]);
    Step<F2, KL1, 11>(cl, dl, el, al, bl, x[2]);        Step<F4, KR1, 6>(cr, dr, er, ar, br, x[4]);
    Step<F2, KL1, 7>(bl, cl, dl, el, al, x[14]);        Step<F4, KR1, 15>(br, cr, dr, er, ar, x[9]);
    Step<F2, KL1, 13>(al, bl, cl, dl, el, x[11]);       Step<F4, KR1, 13>(ar, br, cr, dr, er, x[1]);
    Step<F2, KL1, 12>(el, al, bl, cl, dl, x[8]);        Step<F4, KR1, 11>(er, ar, br, cr, dr, x[2]);

    // Round three starts on d, on each line.
    Step<F3, KL2, 11>(dl, el, al, bl, cl, x[3]);        Step<F3, KR2, 9>(dr, er, ar, br, cr, x[15]);
    Step<F3, KL2, 13>(cl, dl, el, al, bl, x[10]);       Step<F3, KR2, 7>(cr, dr, er, ar, br, x[5]);
    Step<F3, KL2, 6>(bl, cl, dl, el, al, x[14]);        Step<F3, KR2, 15>(br, cr, dr, er, ar, x[1]);
    Step<F3, KL2, 7>(al, bl, cl, dl, el, x[4]);         Step<F3, KR2, 11>(ar, br, cr, dr, er, x[3]);
    Step<F3, KL2, 14>(el, al, bl, cl, dl, x[9]);        Step<F3, KR2, 8>(er, ar, br, cr, dr, x[7]);
    Step<F3, KL2, 9>(dl, el, al, bl, cl, x[15]);        Step<F3, KR2, 6>(dr, er, ar, br, cr, x[14]);
    Step<F3, KL2, 13>(cl, dl, el, al, bl, x[8]);        Step<F3, KR2, 6>(cr, dr, er, ar, br, x[6]);
    Step<F3, KL2, 15>(bl, cl, dl, el, al, x[1]);        Step<F3, KR2, 14>(br, cr, dr, er, ar, x[9]);
    Step<F3, KL2, 14>(al, bl, cl, dl, el, x[2]);        Step<F3, KR2, 12>(ar, br, cr, dr, er, x[11]);
    Step<F3, KL2, 8>(el, al, bl, cl, dl, x[7]);         Step<F3, KR2, 13>(er, ar, br, cr, dr, x[8]);
    Step<F3, KL2, 13>(dl, el, al, bl, cl, x[0]);        Step<F3, KR2, 5>(dr, er, ar, br, cr, x[12]);
    Step<F3, KL2, 6>(cl, dl, el, al, bl, x[6]);         Step<F3, KR2, 14>(cr, dr, er, ar, br, x[2]);
    Step<F3, KL2, 5>(bl, cl, dl, el, al, x[13]);        Step<F3, KR2, 13>(br, cr, dr, er, ar, x[10]);
    Step<F3, KL2, 12>(al, bl, cl, dl, el, x[11]);       Step<F3, KR2, 13>(ar, br, cr, dr, er, x[0]);
    Step<F3, KL2, 7>(el, al, bl, cl, dl, x[5]);         Step<F3, KR2, 7>(er, ar, br, cr, dr, x[4]);
    Step<F3, KL2, 5>(dl, el, al, bl, cl, x[12]);        Step<F3, KR2, 5>(dr, er, ar, br, cr, x[13]);

    // Round four starts on c; here the left line uses F4 and the right line F2.
    Step<F4, KL3, 11>(cl, dl, el, al, bl, x[1]);        Step<F2, KR3, 15>(cr, dr, er, ar, br, x[8]);
    Step<F4, KL3, 12>(bl, cl, dl, el, al, x[9]);        Step<F2, KR3, 5>(br, cr, dr, er, ar, x[6]);
    Step<F4, KL3, 14>(al, bl, cl, dl, el, x[11]);       Step<F2, KR3, 8>(ar, br, cr, dr, er, x[4]);
    Step<F4, KL3, 15>(el, al, bl, cl, dl, x[10]);       Step<F2, KR3, 11>(er, ar, br, cr, dr, x[1]);
    Step<F4, KL3, 14>(dl, el, al, bl, cl, x[0]);        Step<F2, KR3, 14>(dr, er, ar, br, cr, x[3]);
    Step<F4, KL3, 15>(cl, dl, el, al, bl, x[8]);        Step<F2, KR3, 14>(cr, dr, er, ar, br, x[11]);
    Step<F4, KL3, 9>(bl, cl, dl, el, al, x[12]);        Step<F2, KR3, 6>(br, cr, dr, er, ar, x[15]);
    Step<F4, KL3, 8>(al, bl, cl, dl, el, x[4]);         Step<F2, KR3, 14>(ar, br, cr, dr, er, x[0]);
    Step<F4, KL3, 9>(el, al, bl, cl, dl, x[13]);        Step<F2, KR3, 6>(er, ar, br, cr, dr, x[5]);
    Step<F4, KL3, 14>(dl, el, al, bl, cl, x[3]);        Step<F2, KR3, 9>(dr, er, ar, br, cr, x[12]);
    Step<F4, KL3, 5>(cl, dl, el, al, bl, x[7]);         Step<F2, KR3, 12>(cr, dr, er, ar, br, x[2]);
    Step<F4, KL3, 6>(bl, cl, dl, el, al, x[15]);        Step<F2, KR3, 9>(br, cr, dr, er, ar, x[13]);
    Step<F4, KL3, 8>(al, bl, cl, dl, el, x[14]);        Step<F2, KR3, 12>(ar, br, cr, dr, er, x[9]);
    Step<F4, KL3, 6>(el, al, bl, cl, dl, x[5]);         Step<F2, KR3, 5>(er, ar, br, cr, dr, x[7]);
    Step<F4, KL3, 5>(dl, el, al, bl, cl, x[6]);         Step<F2, KR3, 15>(dr, er, ar, br, cr, x[10]);
    Step<F4, KL3, 12>(cl, dl, el, al, bl, x[2]);        Step<F2, KR3, 8>(cr, dr, er, ar, br, x[14]);

    // Round five starts on b; the left line ends with F5, and the right line ends with F1 and a
    // zero constant.
    Step<F5, KL4, 9>(bl, cl, dl, el, al, x[4]);         Step<F1, KR4, 8>(br, cr, dr, er, ar, x[12]);
    Step<F5, KL4, 15>(al, bl, cl, dl, el, x[0]);        Step<F1, KR4, 5>(ar, br, cr, dr, er, x[15]);
    Step<F5, KL4, 5>(el, al, bl, cl, dl, x[5]);         Step<F1, KR4, 12>(er, ar, br, cr, dr, x[10]);
    Step<F5, KL4, 11>(dl, el, al, bl, cl, x[9]);        Step<F1, KR4, 9>(dr, er, ar, br, cr, x[4]);
    Step<F5, KL4, 6>(cl, dl, el, al, bl, x[7]);         Step<F1, KR4, 12>(cr, dr, er, ar, br, x[1]);
    Step<F5, KL4, 8>(bl, cl, dl, el, al, x[12]);        Step<F1, KR4, 5>(br, cr, dr, er, ar, x[5]);
    Step<F5, KL4, 13>(al, bl, cl, dl, el, x[2]);        Step<F1, KR4, 14>(ar, br, cr, dr, er, x[8]);
    Step<F5, KL4, 12>(el, al, bl, cl, dl, x[10]);       Step<F1, KR4, 6>(er, ar, br, cr, dr, x[7]);
    Step<F5, KL4, 5>(dl, el, al, bl, cl, x[14]);        Step<F1, KR4, 8>(dr, er, ar, br, cr, x[6]);
    Step<F5, KL4, 12>(cl, dl, el, al, bl, x[1]);        Step<F1, KR4, 13>(cr, dr, er, ar, br, x[2]);
    Step<F5, KL4, 13>(bl, cl, dl, el, al, x[3]);        Step<F1, KR4, 6>(br, cr, dr, er, ar, x[13]);
    Step<F5, KL4, 14>(al, bl, cl, dl, el, x[8]);        Step<F1, KR4, 5>(ar, br, cr, dr, er, x[14]);
    Step<F5, KL4, 11>(el, al, bl, cl, dl, x[11]);       Step<F1, KR4, 15>(er, ar, br, cr, dr, x[0]);
    Step<F5, KL4, 8>(dl, el, al, bl, cl, x[6]);         Step<F1, KR4, 13>(dr, er, ar, br, cr, x[3]);
    Step<F5, KL4, 5>(cl, dl, el, al, bl, x[15]);        Step<F1, KR4, 11>(cr, dr, er, ar, br, x[9]);
    Step<F5, KL4, 6>(bl, cl, dl, el, al, x[13]);        Step<F1, KR4, 11>(br, cr, dr, er, ar, x[11]);
    // clang-format on

    const std::uint32_t t = state[1] + cl + dr;
    // After 80 steps, a multiple of five, every word is back under the name it started with. Each
    // new word adds the old word one place on, the left line's word two places on and the right
    // line's word three places on: new state[1] = state[2] + dl + er. t holds the new state[0]
    // because state[1] is overwritten here first. Old state[0] is still read below, so it is
    // replaced last.
    state[1] = state[2] + dl + er;
    state[2] = state[3] + el + ar;
    state[3] = state[4] + al + br;
    state[4] = state[0] + bl + cr;
    state[0] = t;
  }
}

// Shape differs from MD5's only in its 20-byte digest, the five state words written little-endian.
struct Rmd160 final {
  static constexpr TDigestShape Shape{64, 56, TLengthLayout::LittleEndian64, TOutputOrder::LittleEndianWords, 20};
  // h0..h4 of the designers' paper: MD5's four words and one more.
  static constexpr std::array<std::uint32_t, 5> Initial{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476, 0xc3d2e1f0};
  // The portable compression is used directly, with no backend choosing another form.
  static constexpr TCompress Compress = CompressBlocks;
};

// These are the arcs of the RIPEMD-160 object identifier, given to the descriptor.
constexpr std::uint32_t Oid[] = {1, 3, 36, 3, 2, 1};
// A compile-time constant at namespace scope, so the pointer registered below stays valid for the
// whole run.
constexpr TDigestDescriptor Descriptor = MakeDescriptor<Rmd160>(daRIPEMD160, "RIPEMD160", Oid);

}  // namespace

// Registers under daRIPEMD160; this is the only name in the file outside the unnamed namespace.
void StartRMD160() { RegisterDigest(daRIPEMD160, &Descriptor); }
