/*
 * Registers the hero's detector as a component; its behaviour comes from ComponentDetector.
 */
#include "player/PlayerDetector.h"

#include "platform/content/Reflection.h"

namespace bulwark {

BULWARK_COMPONENT(PlayerDetector)

}  // namespace bulwark
