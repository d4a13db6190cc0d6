// Placeholder until the module lands.
#include "modules.h"
void StartSHA1() {}
#include "backend.h"
TCompressBackend Sha1Backend{"SHA-1", nullptr, nullptr, nullptr, nullptr};
