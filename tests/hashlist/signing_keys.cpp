/*
 * Makes throwaway gpg keyrings for the signed-list tests by running gpg command lines through
 * std::system, and exposes them through three free functions. Each function reaches one
 * function-local static TKeyrings, built at the first call, so every test in the binary shares the
 * same keys. The constructor generates a key in each of the known and stranger homes, adds a key
 * made at a faked time to the known home, records the known home's fingerprint and points
 * GNUPGHOME at it. At program exit the destructor stops each home's gpg daemons before the
 * temporary folder is removed.
 */
#include "signing_keys.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "temp_folder.h"

namespace {

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

const char* ExpiredSigner = "Olga Expired <olga@example.org>";
const std::string ExpiredKeyTime = "--faked-system-time 20200601T000000";

class TKeyrings final {
 public:
  // FFolder is declared before FKnown and FStranger, so it already exists when these initializers
  // create folders inside it.
  TKeyrings() : FKnown(FFolder.MakeFolder("known")), FStranger(FFolder.MakeFolder("stranger")) {
    // Without a passphrase and with ed25519, making a key takes a moment only.
    for (auto [home, name] : {std::pair{&FKnown, KnownSigner}, {&FStranger, "Mallory Stranger <mallory@example.org>"}}) {
      // Throwing here leaves the static in Keyrings uninitialised, so the next call tries the
      // whole construction again.
      if (!Run(*home, "--quick-gen-key " + Quoted(name) + " ed25519 sign never")) {
        throw std::runtime_error("gpg could not make a key for the tests");
      }
    }
    // Made and used at a faked time, so that no test waits for it to expire.
    if (!Run(FKnown, ExpiredKeyTime + " --quick-gen-key " + Quoted(ExpiredSigner) + " ed25519 sign 1y")) {
      throw std::runtime_error("gpg could not make an expired key for the tests");
    }
    // Read only from the known home, the one that verification uses through GNUPGHOME.
    FFingerprint = Fingerprint(FKnown);
    ::setenv("GNUPGHOME", FKnown.c_str(), 1);
  }
  // Stops the gpg daemons each home started, so none outlive the test binary.
  ~TKeyrings() {
    for (const std::string& home : {FKnown, FStranger}) {
      std::system(("GNUPGHOME=" + Quoted(home) + " gpgconf --kill all").c_str());
    }
  }

  bool Run(TSigner signer, const std::string& arguments) const {
    // Signs from the known home with the same faked time used at key creation, selecting the third
    // key by its address, so the signature is dated inside that key's one-year validity.
    if (signer == sgExpired) return Run(FKnown, ExpiredKeyTime + " --local-user olga@example.org " + arguments);
    return Run(signer == sgKnown ? FKnown : FStranger, arguments);
  }
  const std::string& KnownFingerprint() const { return FFingerprint; }

 private:
  static bool Run(const std::string& home, const std::string& arguments) {
    std::string command = "GNUPGHOME=" + Quoted(home) + " gpg --batch --yes --quiet --no-tty --passphrase '' " +
                          arguments + " 2>/dev/null";
    // True only when the shell exits with status 0; gpg's error output is discarded.
    return std::system(command.c_str()) == 0;
  }
  static std::string Fingerprint(const std::string& home) {
    std::string command = "GNUPGHOME=" + Quoted(home) + " gpg --batch --with-colons --list-keys 2>/dev/null";
    // pclose as the deleter closes the pipe on every path out, including the throw below.
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    std::string listing;
    char chunk[512];
    while (std::size_t read = std::fread(chunk, 1, sizeof chunk, pipe.get())) listing.append(chunk, read);
    // The first "fpr" record is the primary key's: fpr:::::::::FINGERPRINT:
    std::size_t at = listing.find("\nfpr:");
    if (at == std::string::npos) throw std::runtime_error("gpg listed no fingerprint");
    // From the newline, this find lands on the colon after "fpr", the first separator. The loop's
    // eight more finds reach the ninth colon. The substring up to the next colon is field ten, the
    // fingerprint.
    at = listing.find(':', at + 1);
    for (int field = 1; field < 9; ++field) at = listing.find(':', at + 1);
    return listing.substr(at + 1, listing.find(':', at + 1) - at - 1);
  }

  TTempFolder FFolder;
  std::string FKnown, FStranger;
  std::string FFingerprint;
};

// A function-local static is built once, with initialisation the language makes thread-safe, and
// destroyed at program exit.
const TKeyrings& Keyrings() {
  static const TKeyrings keyrings;
  return keyrings;
}

}  // namespace

void MakeSigningKeys() { Keyrings(); }

const std::string& KnownFingerprint() { return Keyrings().KnownFingerprint(); }

bool RunGpg(TSigner signer, const std::string& arguments) { return Keyrings().Run(signer, arguments); }
