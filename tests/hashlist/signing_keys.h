#pragma once
// Throwaway OpenPGP keys for the tests of signed lists, made once per test
// binary: a keyring that the program verifies against (GNUPGHOME points at it)
// holding the key of "Alice Example" and one that expired in 2021, and a
// stranger's keyring whose key it does not know. Both go, with their gpg-agents, when the binary ends.

#include <string>

// sgExpired signs as of 2020, while its key was still good.
enum TSigner { sgKnown, sgStranger, sgExpired };

inline constexpr const char* KnownSigner = "Alice Example <alice@example.org>";

// Makes the keys at the first call; GNUPGHOME names the known keyring from then on.
void MakeSigningKeys();
const std::string& KnownFingerprint();

// Runs gpg in `signer`'s keyring with `arguments` (already quoted for the
// shell); false when gpg fails.
bool RunGpg(TSigner signer, const std::string& arguments);
