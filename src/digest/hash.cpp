#include "hash.h"

#include <algorithm>
#include <array>

#include "backend.h"
#include "modules.h"

namespace {

// Constant-initialised, so it is empty before any start-up code runs.
std::array<const TDigestDescriptor*, DigestSlotCount> Slots{};

// The registry module starts first and empties its slots; then each digest
// module registers itself, in the order the program has always used.
bool StartDigestModules() {
  Slots.fill(nullptr);
  SelectDigestForms(OfferedCpuFeatures(), fcFastest);
  StartMD5();
  StartWhirl512();
  StartRMD160();
  StartSHA1();
  StartSHA256();
  StartSHA512();
  StartCRC32();
  return true;
}

// Also reached from FindDigest, in case a caller looks a digest up during
// another file's static start-up.
void EnsureStarted() {
  static const bool started = StartDigestModules();
  (void)started;
}

// Fill the registry before main runs.
const bool FilledBeforeMain = (EnsureStarted(), true);

}  // namespace

void RegisterDigest(TDigestAlgo algo, const TDigestDescriptor* descriptor) {
  if (descriptor == nullptr) return;
  if (descriptor->Algo != algo) return;
  if (descriptor->Signature != DigestSignature) return;
  if (descriptor->Version != DigestVersion) return;
  if (descriptor->RecordSize != sizeof(TDigestDescriptor)) return;
  if (algo >= DigestSlotCount) return;
  Slots[algo] = descriptor;
}

const TDigestDescriptor* FindDigest(TDigestAlgo algo) {
  EnsureStarted();
  if (algo >= DigestSlotCount) return nullptr;
  const TDigestDescriptor* descriptor = Slots[algo];
  if (descriptor == nullptr) return nullptr;
  if (descriptor->Signature != DigestSignature || descriptor->Algo != algo) return nullptr;
  return descriptor;
}

std::string_view AlgoNameOf(const TDigestDescriptor& descriptor) {
  const auto length = static_cast<std::uint8_t>(descriptor.AlgoName[0]);
  return {descriptor.AlgoName + 1, std::min<std::size_t>(length, sizeof descriptor.AlgoName - 1)};
}
