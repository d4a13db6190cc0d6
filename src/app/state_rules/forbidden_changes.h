#pragma once
// The changes of inKind and inStatus that the commands never make, as tables,
// each with the line its internal error has always named.

#include <optional>

#include "app/vst_state.h"

// The line of the internal error that changing inKind from `from` to `value`
// raises; none for a change the rules make.
std::optional<int> ForbiddenKindChange(VSTKind from, VSTKind value);

// The same for inStatus while the list is of `kind`: a loaded hash list
// (vkCheck) follows rules of its own.
std::optional<int> ForbiddenStatusChange(VSTKind kind, VSTStatus from, VSTStatus value);
