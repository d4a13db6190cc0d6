#include "backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "test_algorithms.h"

namespace {

using TState = std::array<std::uint32_t, 16>;

TState RandomState(std::uint32_t seed) {
  const std::vector<std::uint8_t> bytes = RandomBytes(sizeof(TState), seed);
  TState state;
  std::memcpy(state.data(), bytes.data(), sizeof state);
  return state;
}

// Every CPU-specific compression this machine runs against the portable code
// it stands in for, from a chaining value no digest starts with, over distinct
// blocks in one call lying at an odd address. Odd counts and counts past a
// multiple of four leave the forms that take two or four blocks at a time a
// remainder. All sixteen words are compared, so a form that writes past its
// digest's words fails too.
TEST(DigestBackends, EveryFormMatchesPortable) {
  constexpr std::size_t MaxBlocks = 37;
  const std::vector<std::uint8_t> data = RandomBytes(1 + MaxBlocks * 128, 7);
  int compared = 0;
  for (const TCompressBackend* backend : DigestBackends()) {
    const TCompressForm& portable = backend->Forms.back();
    for (const TCompressForm& form : backend->Forms.first(backend->Forms.size() - 1)) {
      if (!form.Runs(CpuFeatures())) continue;
      SCOPED_TRACE(testing::Message() << backend->Name << " " << form.Name);
      for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{5},
                                std::size_t{8}, MaxBlocks}) {
        SCOPED_TRACE(testing::Message() << count << " blocks");
        TState expected = RandomState(static_cast<std::uint32_t>(count));
        TState actual = expected;
        portable.Code(expected.data(), data.data() + 1, count);
        form.Code(actual.data(), data.data() + 1, count);
        EXPECT_EQ(actual, expected);
      }
      ++compared;
    }
  }
  if (compared == 0) GTEST_SKIP() << "no CPU-specific compression in this build or on this processor";
}

// Every Keccak permutation this machine runs against the portable one, at
// each rate the sponge uses and with no block at all (rate 0 only permutes),
// from a state no digest starts with. State and blocks lie at odd addresses,
// as a state inside a larger structure and a caller's buffer may.
TEST(DigestBackends, EveryKeccakFormMatchesPortable) {
  const TKeccakBackend& backend = KeccakDigestBackend();
  const TKeccakForm& portable = backend.Forms.back();
  const std::vector<std::uint8_t> data = RandomBytes(1 + 5 * 144, 9);
  const std::vector<std::uint8_t> start = RandomBytes(1 + 200, 25);
  int compared = 0;
  for (const TKeccakForm& form : backend.Forms.first(backend.Forms.size() - 1)) {
    if (!form.Runs(CpuFeatures())) continue;
    for (int rateLanes : {0, 9, 13, 16, 17, 18}) {
      for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{5}}) {
        SCOPED_TRACE(testing::Message() << form.Name << ", " << rateLanes << " lanes a block, " << count << " blocks");
        std::vector<std::uint8_t> expected = start, actual = start;
        portable.Code(expected.data() + 1, data.data() + 1, count, rateLanes);
        form.Code(actual.data() + 1, data.data() + 1, count, rateLanes);
        EXPECT_EQ(actual, expected);
      }
    }
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "no CPU-specific Keccak in this build or on this processor";
}

// Every BLAKE3 form this machine runs against the portable one, for counts
// that leave the four-, eight- and sixteen-lane forms a remainder, from an
// odd address, with chunk counters that cross into the counter's high word
// within one call. Parents are also compared written over their own input,
// as the tree reduces a level in place.
TEST(DigestBackends, EveryBlake3FormMatchesPortable) {
  const TBlake3Backend& backend = Blake3DigestBackend();
  const TBlake3Form& portable = backend.Forms.back();
  constexpr std::size_t MaxInputs = 37;
  const std::vector<std::uint8_t> data = RandomBytes(1 + MaxInputs * 1024, 11);
  int compared = 0;
  for (const TBlake3Form& form : backend.Forms.first(backend.Forms.size() - 1)) {
    if (!form.Runs(CpuFeatures())) continue;
    for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{5},
                              std::size_t{8}, std::size_t{15}, std::size_t{16}, std::size_t{17}, MaxInputs}) {
      SCOPED_TRACE(testing::Message() << form.Name << ", " << count << " inputs");
      for (std::uint64_t first : {std::uint64_t{0}, std::uint64_t{0xFFFFFFFF} - 5}) {
        std::vector<std::uint8_t> expected(32 * MaxInputs + 1), actual = expected;
        portable.Code.Chunks(data.data() + 1, count, first, expected.data() + 1);
        form.Code.Chunks(data.data() + 1, count, first, actual.data() + 1);
        EXPECT_EQ(actual, expected) << "chunks from " << first;
      }
      std::vector<std::uint8_t> expected(data.begin(), data.begin() + 1 + 64 * MaxInputs), actual = expected;
      portable.Code.Parents(expected.data() + 1, count, expected.data() + 1);
      form.Code.Parents(actual.data() + 1, count, actual.data() + 1);
      EXPECT_EQ(actual, expected) << "parents in place";
    }
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "no CPU-specific BLAKE3 in this build or on this processor";
}

// Every XXH3 form this machine runs against the portable one, through a
// stream fed from an odd address in pieces that end inside and across the
// library's 256-byte buffer and its 1024-byte blocks, for lengths on both
// sides of its short-input classes (16, 128 and 240 bytes).
TEST(DigestBackends, EveryXxh3FormMatchesPortable) {
  const TXxh3Backend& backend = Xxh3DigestBackend();
  const TXxh3Form& portable = backend.Forms.back();
  const std::vector<std::uint8_t> data = RandomBytes(1 + 5000, 13);
  int compared = 0;
  for (const TXxh3Form& form : backend.Forms.first(backend.Forms.size() - 1)) {
    if (!form.Runs(CpuFeatures())) continue;
    for (std::size_t length : {0, 1, 16, 17, 128, 129, 240, 241, 1024, 1025, 5000})
      for (std::size_t piece : {1, 63, 255, 1023, 5000}) {
        SCOPED_TRACE(testing::Message() << form.Name << ", " << length << " bytes in pieces of " << piece);
        std::array<std::uint8_t, Xxh3DigestLength> expected, actual;
        Xxh3DigestThrough(portable.Code, data.data() + 1, length, piece, expected.data());
        Xxh3DigestThrough(form.Code, data.data() + 1, length, piece, actual.data());
        EXPECT_EQ(actual, expected);
      }
    ++compared;
  }
  if (compared == 0) GTEST_SKIP() << "no CPU-specific XXH3 in this build or on this processor";
}

template <class Fn>
void ExpectChosenFormRuns(const TBackend<Fn>& backend, const TCpuFeatures& offered) {
  const auto active = std::find_if(backend.Forms.begin(), backend.Forms.end(),
                                   [&backend](const TForm<Fn>& f) { return f.Code == backend.Active; });
  ASSERT_NE(active, backend.Forms.end()) << backend.Name;
  EXPECT_STREQ(active->Name, backend.ActiveForm);
  EXPECT_TRUE(active->Runs == nullptr || active->Runs(offered)) << backend.Name << " " << active->Name;
}

// Hiding features never leaves a form chosen that needs one of them, whether
// the choice is the fastest or the most specialised.
TEST(DigestBackends, ChoiceStaysWithinTheOfferedFeatures) {
  for (const TCpuTier& tier : CpuTiers()) {
    for (TFormChoice how : {fcFastest, fcFirstRuns}) {
      SCOPED_TRACE(testing::Message() << tier.Name << (how == fcFastest ? ", fastest" : ", first that runs"));
      SelectDigestForms(tier.Offered, how);
      for (const TCompressBackend* backend : DigestBackends()) ExpectChosenFormRuns(*backend, tier.Offered);
      ExpectChosenFormRuns(KeccakDigestBackend(), tier.Offered);
      ExpectChosenFormRuns(Blake3DigestBackend(), tier.Offered);
      ExpectChosenFormRuns(Xxh3DigestBackend(), tier.Offered);
    }
  }
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
}

TEST(DigestBackends, EveryFeatureHiddenLeavesOnlyPortableForms) {
  TCpuFeatures none = CpuFeatures();
  std::string error;
  ASSERT_TRUE(HideCpuFeatures(none, "ssse3,bmi2", error)) << error;
  EXPECT_FALSE(SelectDigestForms(none, fcFastest));
  for (const TDigestFormInUse& use : DigestFormsInUse()) EXPECT_EQ(use.Form, "portable") << use.Digest;
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
}

struct TMaskCase {
  const char* Mask;
  bool Known;
  TCpuFeatures Left;  // what remains of a processor that has everything
};

TCpuFeatures Everything() { return {true, true, true, true, true, true, true, true}; }

TCpuFeatures Without(std::initializer_list<bool TCpuFeatures::*> hidden) {
  TCpuFeatures f = Everything();
  for (auto feature : hidden) f.*feature = false;
  return f;
}

using F = TCpuFeatures;

const TMaskCase MaskCases[] = {
    {"", true, Everything()},
    {" , ,", true, Everything()},
    {"shani", true, Without({&F::ShaNi})},
    {"SHANI, Gfni", true, Without({&F::ShaNi, &F::Gfni})},
    {"bmi2", true, Without({&F::Bmi2})},
    // AVX-512 and its byte permutes go with AVX2; everything above SSSE3 with it.
    {"avx2", true, Without({&F::Avx2, &F::Avx512, &F::Vbmi})},
    {"avx512", true, Without({&F::Avx512, &F::Vbmi})},
    {"sse41", true, Without({&F::Sse41, &F::ShaNi, &F::Avx2, &F::Avx512, &F::Vbmi})},
    {"ssse3", true, Without({&F::Ssse3, &F::Sse41, &F::ShaNi, &F::Avx2, &F::Avx512, &F::Vbmi})},
    // An unknown word is reported, and the known ones around it still count.
    {"shani,avx-512", false, Without({&F::ShaNi})},
    {"sha", false, Everything()},
};

bool operator==(const TCpuFeatures& a, const TCpuFeatures& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(CpuMask, HidesTheNamedFeaturesAndThoseBuiltOnThem) {
  for (const TMaskCase& c : MaskCases) {
    SCOPED_TRACE(c.Mask);
    TCpuFeatures f = Everything();
    std::string error = "stale";
    EXPECT_EQ(HideCpuFeatures(f, c.Mask, error), c.Known);
    EXPECT_TRUE(f == c.Left);
    EXPECT_EQ(error.empty(), c.Known) << error;
  }
}

TEST(CpuMask, NamesEveryUnknownWord) {
  TCpuFeatures f = Everything();
  std::string error;
  EXPECT_FALSE(HideCpuFeatures(f, "avx2,neon, sse4.1 ", error));
  EXPECT_NE(error.find("\"neon\""), std::string::npos) << error;
  EXPECT_NE(error.find("\"sse4.1\""), std::string::npos) << error;
  EXPECT_EQ(error.find("\"avx2\""), std::string::npos) << "a known word is reported: " << error;
}

TEST(CpuMask, EchoesAnUnknownWordEscaped) {
  TCpuFeatures f = Everything();
  std::string error;
  EXPECT_FALSE(HideCpuFeatures(f,
                               "\x1B[2K\xE2\x80\xAE"
                               "avx\xFF\"\\",
                               error));
  EXPECT_EQ(error.substr(0, error.find(" (known")), "unknown feature \"\\x1B[2K\\xE2\\x80\\xAEavx\\xFF\\x22\\x5C\"");
}

}  // namespace
