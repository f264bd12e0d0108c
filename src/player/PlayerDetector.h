#pragma once

#include "combat/ComponentDetector.h"
#include "player/PlayerController.h"

namespace bulwark {

// Raises Detected when the hero touches its volume.
class PlayerDetector : public ComponentDetector<PlayerController> {};

}  // namespace bulwark
