#pragma once

#include "platform/navigation/NavTypes.h"

namespace bulwark {

// Detour's status word (dtStatus) as one of our results. Failures win over success details;
// a success that only got part of the way is PartialResult.
NavStatus FromDetourStatus(unsigned int status);

}  // namespace bulwark
