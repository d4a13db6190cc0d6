#include "hashlist/list_signature.h"

#include <gpgme.h>
#include <sys/stat.h>

#include <array>
#include <mutex>

#include "hashlist/list_paths.h"

namespace {

// The names a detached signature goes by beside its list, in the order looked for.
constexpr std::array<std::string_view, 4> SignatureSuffixes = {".sign", ".gpg", ".asc", ".sig"};

// GnuPG accepts a clear-signed message anywhere in a file, so the armour line
// is looked for on every line, not only the first: text put before it must not
// make the list pass for an unsigned one.
bool IsClearSigned(std::string_view text) {
  for (std::size_t at = text.find(ClearSignedStart); at != std::string_view::npos;
       at = text.find(ClearSignedStart, at + 1)) {
    if (at != 0 && text[at - 1] != '\n') continue;
    std::size_t end = at + ClearSignedStart.size();
    while (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\r')) ++end;
    if (end == text.size() || text[end] == '\n') return true;
  }
  return false;
}

std::string DetachedSignatureOf(const std::string& listPath) {
  for (std::string_view suffix : SignatureSuffixes) {
    std::string candidate = listPath + std::string(suffix);
    struct stat attributes;
    if (::stat(candidate.c_str(), &attributes) == 0 && S_ISREG(attributes.st_mode)) return candidate;
  }
  return {};
}

class TGpgData final {
 public:
  TGpgData() = default;
  TGpgData(const TGpgData&) = delete;
  TGpgData& operator=(const TGpgData&) = delete;
  ~TGpgData() {
    if (FData) gpgme_data_release(FData);
  }
  gpgme_data_t* Receiver() { return &FData; }
  operator gpgme_data_t() const { return FData; }
  // Takes the data's bytes out; the data is gone afterwards.
  std::string Release() {
    std::size_t length = 0;
    char* bytes = gpgme_data_release_and_get_mem(FData, &length);
    FData = nullptr;
    std::string taken(bytes ? bytes : "", bytes ? length : 0);
    gpgme_free(bytes);
    return taken;
  }

 private:
  gpgme_data_t FData = nullptr;
};

class TGpgContext final {
 public:
  TGpgContext() = default;
  TGpgContext(const TGpgContext&) = delete;
  TGpgContext& operator=(const TGpgContext&) = delete;
  // The GnuPG error that keeps the context from being made, or none.
  gpgme_error_t Open() {
    static std::once_flag started;
    std::call_once(started, [] { gpgme_check_version(nullptr); });
    if (gpgme_error_t error = gpgme_new(&FContext)) return error;
    if (gpgme_error_t error = gpgme_set_protocol(FContext, GPGME_PROTOCOL_OpenPGP)) return error;
    // Offline keeps gpg from starting dirmngr, so no key server or key
    // directory is asked for a missing key; keys come from the local keyring only.
    gpgme_set_offline(FContext, 1);
    gpgme_set_keylist_mode(FContext, GPGME_KEYLIST_MODE_LOCAL);
    gpgme_set_ctx_flag(FContext, "auto-key-retrieve", "0");
    gpgme_set_ctx_flag(FContext, "auto-key-import", "0");
    return 0;
  }
  ~TGpgContext() {
    if (FContext) gpgme_release(FContext);
  }
  operator gpgme_ctx_t() const { return FContext; }

 private:
  gpgme_ctx_t FContext = nullptr;
};

// A good signature may still come from a key that is no longer to be trusted;
// the summary says so where the status does not.
gpgme_error_t DistrustOf(gpgme_signature_t signature) {
  if (gpgme_error_t error = signature->status; gpgme_err_code(error) != GPG_ERR_NO_ERROR) return error;
  if (signature->summary & GPGME_SIGSUM_KEY_REVOKED) return gpgme_error(GPG_ERR_CERT_REVOKED);
  if (signature->summary & GPGME_SIGSUM_KEY_EXPIRED) return gpgme_error(GPG_ERR_KEY_EXPIRED);
  if (signature->summary & GPGME_SIGSUM_SIG_EXPIRED) return gpgme_error(GPG_ERR_SIG_EXPIRED);
  if (signature->summary & GPGME_SIGSUM_RED) return gpgme_error(GPG_ERR_BAD_SIGNATURE);
  return 0;
}

TSignatureState StateOf(gpgme_error_t distrust) {
  switch (gpgme_err_code(distrust)) {
    case GPG_ERR_NO_ERROR:
      return ssGood;
    case GPG_ERR_BAD_SIGNATURE:
      return ssBad;
    case GPG_ERR_NO_PUBKEY:
      return ssUnknownKey;
    case GPG_ERR_SIG_EXPIRED:
    case GPG_ERR_KEY_EXPIRED:
    case GPG_ERR_CERT_REVOKED:
      return ssUntrustedKey;
    default:
      return ssUnverifiable;
  }
}

// The key's first user id that is neither revoked nor invalid.
void NameSigner(gpgme_ctx_t context, gpgme_signature_t signature, TListSignature& told) {
  told.Fingerprint = signature->fpr ? signature->fpr : "";
  gpgme_key_t key = nullptr;
  if (!signature->fpr || gpgme_get_key(context, signature->fpr, &key, 0) != 0 || !key) return;
  if (key->fpr) told.Fingerprint = key->fpr;
  for (gpgme_user_id_t id = key->uids; id; id = id->next) {
    if (!id->revoked && !id->invalid && id->uid) {
      told.Signer = id->uid;
      break;
    }
  }
  gpgme_key_unref(key);
}

// Every signature must be good; the first that is not tells what is wrong.
TListSignature Verified(gpgme_ctx_t context, gpgme_error_t failure) {
  TListSignature told;
  gpgme_verify_result_t result = failure ? nullptr : gpgme_op_verify_result(context);
  if (!result || !result->signatures) {
    told.State = ssUnverifiable;
    told.Problem = gpgme_strerror(failure ? failure : gpgme_error(GPG_ERR_NO_DATA));
    return told;
  }
  gpgme_signature_t shown = result->signatures;
  for (gpgme_signature_t signature = shown; signature; signature = signature->next) {
    if (DistrustOf(signature)) {
      shown = signature;
      break;
    }
  }
  gpgme_error_t distrust = DistrustOf(shown);
  told.State = StateOf(distrust);
  if (distrust) told.Problem = gpgme_strerror(distrust);
  NameSigner(context, shown, told);
  return told;
}

TListSignature Unverifiable(gpgme_error_t error) {
  TListSignature told;
  told.State = ssUnverifiable;
  told.Problem = gpgme_strerror(error);
  return told;
}

}  // namespace

std::string_view TSignedList::Text() const {
  if (Signature.State == ssUnsigned) return {};
  return FMessage ? std::string_view(*FMessage) : FFile.View();
}

TSignedList ReadSignedList(const std::string& listPath) {
  TSignedList list;
  list.FFile = ReadListFile(listPath);
  std::string_view bytes = list.FFile.View();
  bool clearSigned = IsClearSigned(bytes);
  std::string signatureFile = clearSigned ? std::string() : DetachedSignatureOf(listPath);
  if (!clearSigned && signatureFile.empty()) {
    list.FFile = {};
    return list;
  }
  TGpgContext context;
  TGpgData signedBytes, signature, message;
  gpgme_error_t error = context.Open();
  if (!error) error = gpgme_data_new_from_mem(signedBytes.Receiver(), bytes.data(), bytes.size(), 0);
  if (!error) {
    error = clearSigned ? gpgme_data_new(message.Receiver())
                        : gpgme_data_new_from_file(signature.Receiver(), signatureFile.c_str(), 1);
  }
  if (error) {
    list.Signature = Unverifiable(error);
  } else if (clearSigned) {
    list.Signature = Verified(context, gpgme_op_verify(context, signedBytes, nullptr, message));
  } else {
    list.Signature = Verified(context, gpgme_op_verify(context, signature, signedBytes, nullptr));
  }
  // GnuPG gives the message of a clear-signed list back with its dash-escapes undone.
  if (clearSigned) list.FMessage = message ? message.Release() : std::string();
  list.Signature.SignatureFile = signatureFile;
  if (clearSigned) list.FFile = {};
  return list;
}

std::string SignerText(const TListSignature& signature) {
  std::string key = "key " + signature.Fingerprint;
  return signature.Signer.empty() ? key : signature.Signer + ", " + key;
}

std::string SignatureDistrust(const TListSignature& signature, std::string_view listName) {
  std::string list = "'" + std::string(listName) + "'";
  std::string where = signature.SignatureFile.empty()
                          ? list
                          : list + " (in '" + std::string(LastPathName(signature.SignatureFile)) + "')";
  std::string why = " (" + signature.Problem + ").";
  switch (signature.State) {
    case ssBad:
      return "The signature of " + where + " does not match it" + why;
    case ssUnknownKey:
      return list + " is signed by key " + signature.Fingerprint + ", which is not in your keyring" + why;
    case ssUntrustedKey:
      return list + " is signed by " + SignerText(signature) + ", which can no longer be trusted" + why;
    case ssUnverifiable:
      return "The signature of " + where + " could not be verified" + why;
    default:
      return {};
  }
}

TStandardList ReadStandardSignedList(const std::string& path, std::string_view signedText, TListAlgo given) {
  if (!signedText.data()) return ReadStandardList(path, given);
  return ParseStandardList(signedText, LastPathName(path), given);
}
