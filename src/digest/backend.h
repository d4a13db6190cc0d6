#pragma once
// Digests with CPU-specific compression code keep it beside their portable
// form; one switch chooses a form for each of them, once at start-up and in
// tests and benchmarks.

#include <span>
#include <string_view>
#include <vector>

#include "blake3_compress.h"
#include "cpu.h"
#include "keccak_f1600.h"
#include "stream.h"
#include "xxh3_forms.h"

template <class Fn>
struct TForm {
  const char* Name;  // as `veltrane-cli --version` shows it: "SHA-NI", "AVX2", "portable"
  Fn Code;
  bool (*Runs)(const TCpuFeatures& offered);  // nullptr: runs everywhere
};

template <class Fn>
struct TBackend {
  const char* Name;                  // the digest, for reports
  std::span<const TForm<Fn>> Forms;  // the most specialised first, the portable form last
  Fn Active;                         // what the digest's code calls
  const char* ActiveForm;            // the Name of the form behind Active
};

using TCompressForm = TForm<TCompress>;
using TCompressBackend = TBackend<TCompress>;
// Keccak-256 has no descriptor and no compression function, but its
// permutation is chosen by the same switch.
using TKeccakForm = TForm<TKeccakAbsorb>;
using TKeccakBackend = TBackend<TKeccakAbsorb>;
// BLAKE3 chooses its many-input compressions, of chunks and of parents, as one.
using TBlake3Form = TForm<TBlake3Code>;
using TBlake3Backend = TBackend<TBlake3Code>;
// XXH3 chooses the library's code built for one instruction set or another.
using TXxh3Form = TForm<TXxh3Code>;
using TXxh3Backend = TBackend<TXxh3Code>;

// The Compress of a digest whose code its backend entry chooses.
template <TCompressBackend& Backend>
void CompressThrough(std::uint32_t* state, const std::uint8_t* blocks, std::size_t count) {
  Backend.Active(state, blocks, count);
}

enum TFormChoice : std::uint8_t {
  fcFastest,    // the fastest on a short trial run: what the program uses
  fcFirstRuns,  // the most specialised one the features allow: for tests
};

// Chooses, for every digest with more than one form, among the forms that
// `offered` runs. Returns whether any digest now runs a form other than its portable one.
bool SelectDigestForms(const TCpuFeatures& offered, TFormChoice how);

// Every registered digest that has a CPU-specific form, with its current choice.
std::span<TCompressBackend* const> DigestBackends();
const TKeccakBackend& KeccakDigestBackend();
const TBlake3Backend& Blake3DigestBackend();
const TXxh3Backend& Xxh3DigestBackend();

struct TDigestFormInUse {
  std::string_view Digest;  // "SHA-256", "Keccak-256"
  std::string_view Form;    // "SHA-NI", "AVX2", "portable"
};

// Every digest, the seven of the menu in its order and then BLAKE3 and XXH3-128, with the form each runs now.
std::vector<TDigestFormInUse> DigestFormsInUse();
