#pragma once
// One streaming interface over whichever digest an algorithm number selects:
// a digest with a state of its own (BLAKE3, XXH3-128) under its number, the
// registered digest when FindDigest knows the number, Keccak-256 otherwise.
// This is how the run and the command line digest a file.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "hash.h"
#include "keccak_n.h"
#include "own_state_digest.h"

// The list name of Keccak-256, which has no descriptor to carry it.
inline constexpr std::string_view KeccakListName = "Keccak256";

class TDigestStream final {
 public:
  explicit TDigestStream(TDigestAlgo algo);
  // A copy goes on from the same bytes: a file read part of the way is read on
  // later from where it stopped.
  TDigestStream(const TDigestStream& other);
  TDigestStream& operator=(const TDigestStream& other);
  // Wipes the state, which until Finish stands for the bytes fed so far.
  ~TDigestStream();

  void Update(const void* data, std::size_t byteCount);
  // The digest text of everything fed since construction or the last Finish;
  // the stream then starts a new message.
  std::string Finish();

  int DigestLength() const;           // bytes
  std::string_view ListName() const;  // as hash lists store it

 private:
  void Start();

  const TDigestDescriptor* descriptor_;
  std::unique_ptr<TOwnStateDigest> own_;
  TDigestContext context_{};
  TKeccakState keccak_{};
};

// Bytes as upper-case hexadecimal, first byte first.
std::string DigestText(const std::uint8_t* digest, std::size_t length);
