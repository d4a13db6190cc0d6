/*
 * Prints the version, then one "digest: form" line per digest.
 */
#include "version.h"

#include "digest/backend.h"

void PrintVersion(std::ostream& out) {
  out << "veltrane-cli " VELTRANE_VERSION "\n";
  for (const TDigestFormInUse& use : DigestFormsInUse()) out << use.Digest << ": " << use.Form << "\n";
}
