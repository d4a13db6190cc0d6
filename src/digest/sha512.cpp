// Placeholder until the module lands.
#include "modules.h"
void StartSHA512() {}
