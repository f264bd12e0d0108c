/*
 * Only announces the change; the subclasses store the multiplier before calling this.
 */
#include "enemies/MoveHandler.h"

#include "platform/content/Reflection.h"

namespace bulwark {

void MoveHandler::ModifySpeed(float) { SpeedModifyChanged.Raise(); }

BULWARK_ABSTRACT_COMPONENT(MoveHandler)

}  // namespace bulwark
