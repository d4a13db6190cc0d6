#include "known_answer.h"
// Filled when the module lands.
