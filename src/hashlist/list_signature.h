#pragma once
// An OpenPGP signature over a list, verified against the user's keyring before
// any file of the list is checked: a clear-signed list ("-----BEGIN PGP SIGNED
// MESSAGE-----") carries its own, and any list may have a detached one beside it
// ("SHA256SUMS.gpg"). Only the signed text may be read for checking, so that
// lines put around a clear-signed message are never trusted.
//
// Verifying never writes to the keyring and never reaches the network: no key is
// fetched or imported.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "hashlist/list_algo.h"
#include "hashlist/list_file.h"
#include "hashlist/standard_list.h"

// The armour line a clear-signed message opens with.
inline constexpr std::string_view ClearSignedStart = "-----BEGIN PGP SIGNED MESSAGE-----";

enum TSignatureState : std::uint8_t {
  ssUnsigned,      // neither clear-signed nor with a signature beside it
  ssGood,          // a good signature by a key in the keyring that is neither expired nor revoked
  ssBad,           // the signature does not match the list
  ssUnknownKey,    // the signing key is not in the keyring
  ssUntrustedKey,  // the signing key or the signature has expired, or the key is revoked
  ssUnverifiable,  // GnuPG could not verify at all; Problem says why
};

struct TListSignature {
  TSignatureState State = ssUnsigned;
  std::string SignatureFile;  // a detached signature's path; empty for a clear-signed list
  std::string Signer;         // the signing key's first valid user id, when the keyring has the key
  std::string Fingerprint;    // of the signing key, or the key id the signature names
  std::string Problem;        // GnuPG's words for what is wrong; empty when good
};

// A list with its signature and the text that signature vouches for.
class TSignedList final {
 public:
  TListSignature Signature;

  // The bytes a check may read: the message of a clear-signed list without its
  // armour and dash-escapes, or the file of a detached signature. None (a null
  // view) for an unsigned list, which is read from its file as ever.
  std::string_view Text() const;

 private:
  friend TSignedList ReadSignedList(const std::string& listPath);
  TListText FFile;                           // the list as read, for a detached signature
  std::optional<std::string> FMessage;       // the verified message of a clear-signed list
};

// Verifies the list at `listPath`. A list that cannot be read throws TListFileError.
TSignedList ReadSignedList(const std::string& listPath);

// "Alice <alice@example.org>, key 0123...CDEF" for a list that names its signer.
std::string SignerText(const TListSignature& signature);

// Why the signature of `listName` cannot be trusted, as a sentence; empty for
// an unsigned list or a good signature.
std::string SignatureDistrust(const TListSignature& signature, std::string_view listName);

// The standard list at `path` as its signature vouches for it: `signedText`
// (a TSignedList's Text()) when it is signed, else the file. Throws as
// ReadStandardList does.
TStandardList ReadStandardSignedList(const std::string& path, std::string_view signedText, TListAlgo given);
