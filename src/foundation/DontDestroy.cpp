/*
 * Marks its object in Awake, so it is kept from then on.
 */
#include "foundation/DontDestroy.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"

namespace bulwark {

void DontDestroy::Awake() { DontDestroyOnLoad(GetGameObject()); }

BULWARK_COMPONENT(DontDestroy)

}  // namespace bulwark
