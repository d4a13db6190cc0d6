/*
 * Checks the digest registry: each built-in digest's descriptor as FindDigest returns it, the
 * numbers that give no descriptor, and what RegisterDigest and FindDigest refuse. The registration
 * tests work in slot 9, which has no digest of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "digest/hash.h"

namespace {

// An empty Oid means the descriptor carries no arcs at all, as for CRC32.
struct TExpectedDescriptor {
  TDigestAlgo Algo;
  std::string_view Name;
  int BlockLength;
  int DigestLength;
  std::vector<std::uint32_t> Oid;
};

const TExpectedDescriptor Registered[] = {
    {daMD5, "MD5", 64, 16, {1, 2, 840, 113549, 2, 5}},
    {daRIPEMD160, "RIPEMD160", 64, 20, {1, 3, 36, 3, 2, 1}},
    {daSHA1, "SHA1", 64, 20, {1, 3, 14, 3, 2, 26}},
    {daSHA256, "SHA256", 64, 32, {2, 16, 840, 1, 101, 3, 4, 2, 1}},
    {daSHA512, "SHA512", 128, 64, {2, 16, 840, 1, 101, 3, 4, 2, 3}},
    {daWhirlpool, "Whirlpool", 64, 64, {1, 0, 10118, 3, 0, 55}},
    {daCRC32, "CRC32", 1, 4, {}},
};

TEST(Registry, HoldsEveryDigestWithItsDescriptorValues) {
  for (const TExpectedDescriptor& e : Registered) {
    SCOPED_TRACE(e.Name);
    const TDigestDescriptor* d = FindDigest(e.Algo);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->Signature, 0x3D7A);
    EXPECT_EQ(d->Version, 0x00010005u);
    EXPECT_EQ(d->RecordSize, sizeof(TDigestDescriptor));
    EXPECT_EQ(d->Algo, e.Algo);
    EXPECT_EQ(AlgoNameOf(*d), e.Name);
    // AlgoName is length-prefixed: "MD5" puts 3 in byte 0, the letters in bytes 1 to 3, and zeros
    // from there up to byte 19.
    EXPECT_EQ(d->AlgoName[0], static_cast<char>(e.Name.size()));
    EXPECT_TRUE(std::all_of(d->AlgoName + 1 + e.Name.size(), d->AlgoName + 20, [](char c) { return c == 0; }));
    EXPECT_EQ(d->BlockLength, e.BlockLength);
    EXPECT_EQ(d->DigestLength, e.DigestLength);
    // The arcs are compared as a vector of OidArcCount entries, so CRC32 passes only with a count
    // of zero.
    EXPECT_EQ(std::vector<std::uint32_t>(d->OidArcs, d->OidArcs + d->OidArcCount), e.Oid);
    EXPECT_TRUE(std::all_of(std::begin(d->Reserved), std::end(d->Reserved), [](auto b) { return b == 0; }));
    EXPECT_TRUE(d->Init && d->Update && d->Final && d->FinalWithBits);
  }
}

TEST(Registry, AnswersNothingForNumbersWithoutADigest) {
  // 255 is the Keccak button's -1 seen as a byte: the run then uses Keccak.
  for (int algo : {0, 6, 9, 10, 11, 100, 255})
    EXPECT_EQ(FindDigest(static_cast<TDigestAlgo>(algo)), nullptr) << algo;
}

// Slot 9 belongs to no digest, so the tests may use it.
constexpr TDigestAlgo FreeSlot = 9;

// MD5's descriptor passes every check, so copying it and moving only Algo to the target slot gives
// one that each breakage then spoils in a single field.
TDigestDescriptor ValidFor(TDigestAlgo algo) {
  TDigestDescriptor d = *FindDigest(daMD5);
  d.Algo = algo;
  return d;
}

// Each bad descriptor is registered and must then be absent. A null pointer and slot 11 must also
// give nothing.
TEST(Registry, RefusesADescriptorThatFailsAnyCheck) {
  const std::pair<const char*, std::function<void(TDigestDescriptor&)>> breakages[] = {
      {"Algo differs from the slot", [](TDigestDescriptor& d) { d.Algo = daMD5; }},
      {"wrong Signature", [](TDigestDescriptor& d) { d.Signature = 0x3D7B; }},
      {"wrong Version", [](TDigestDescriptor& d) { d.Version = 0x00010004; }},
      {"wrong RecordSize", [](TDigestDescriptor& d) { d.RecordSize = 80; }},
  };
  for (const auto& [what, breakIt] : breakages) {
    TDigestDescriptor d = ValidFor(FreeSlot);
    breakIt(d);
    RegisterDigest(FreeSlot, &d);
    EXPECT_EQ(FindDigest(FreeSlot), nullptr) << what;
  }
  RegisterDigest(FreeSlot, nullptr);
  EXPECT_EQ(FindDigest(FreeSlot), nullptr);

  TDigestDescriptor beyond = ValidFor(11);
  RegisterDigest(11, &beyond);
  EXPECT_EQ(FindDigest(11), nullptr);
}

TEST(Registry, ALaterDescriptorReplacesAnEarlierOneAndIsCheckedAgainOnLookup) {
  // Static, because FindDigest hands back the registered address itself, so the descriptor must
  // outlive the test.
  static TDigestDescriptor first = ValidFor(FreeSlot);
  static TDigestDescriptor second = ValidFor(FreeSlot);
  RegisterDigest(FreeSlot, &first);
  EXPECT_EQ(FindDigest(FreeSlot), &first);
  RegisterDigest(FreeSlot, &second);
  EXPECT_EQ(FindDigest(FreeSlot), &second);

  // Lookup tests the signature and the number again, but not version or size.
  second.Version = 0;
  // Version and RecordSize are zeroed, yet the lookup below still succeeds.
  second.RecordSize = 0;
  EXPECT_EQ(FindDigest(FreeSlot), &second);
  second.Signature = 0;
  EXPECT_EQ(FindDigest(FreeSlot), nullptr);
  // The signature is restored so that at the next lookup only Algo, now differing from slot 9,
  // causes the null.
  second.Signature = DigestSignature;
  second.Algo = 10;
  EXPECT_EQ(FindDigest(FreeSlot), nullptr);
}

}  // namespace
