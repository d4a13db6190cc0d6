// Placeholder until the module lands.
#include "modules.h"
void StartRMD160() {}
