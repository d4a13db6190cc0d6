#include "keccak_n.h"
TKeccakResult KeccakInit(TKeccakState&, std::int32_t) { return krFail; }
TKeccakResult KeccakUpdate(TKeccakState&, const void*, std::int32_t) { return krFail; }
TKeccakResult KeccakFinal(TKeccakState&, std::uint8_t*) { return krFail; }
