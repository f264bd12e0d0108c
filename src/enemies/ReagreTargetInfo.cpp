/*
 * Exposes the receiver and priority of a re-aggro target to reflection.
 */
#include "enemies/ReagreTargetInfo.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"

namespace bulwark {

void ReagreTargetInfo::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_priority", _priority);
}

}  // namespace bulwark
