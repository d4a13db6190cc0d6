// Placeholder until the module lands.
#include "modules.h"
void StartWhirl512() {}
