// Placeholder until the module lands.
#include "modules.h"
void StartSHA256() {}
#include "backend.h"
TCompressBackend Sha256Backend{"SHA-256", nullptr, nullptr, nullptr, nullptr};
