/*
 * Switches the hero between two range volumes by activating one holder's game object and
 * deactivating the other's. Both switches go through one helper that skips an unassigned holder,
 * so either field may stay empty.
 */
#include "player/PlayerAttackActivator.h"

#include "combat/TargetsHolder.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"

namespace bulwark {

namespace {
void SetHolderActive(TargetsHolder* holder, bool active) {
    if (holder) holder->GetGameObject().SetActive(active);
}
}  // namespace

void PlayerAttackActivator::EnableMeleeTargetsHolder() {
    SetHolderActive(_meleeTargetsHolder, true);
    SetHolderActive(_shootTargetsHolder, false);
}

void PlayerAttackActivator::EnableShootTargetsHolder() {
    SetHolderActive(_meleeTargetsHolder, false);
    SetHolderActive(_shootTargetsHolder, true);
}

void PlayerAttackActivator::Reflect(FieldSet& f) {
    f.Field("_meleeTargetsHolder", _meleeTargetsHolder);
    f.Field("_shootTargetsHolder", _shootTargetsHolder);
}

BULWARK_COMPONENT(PlayerAttackActivator)

}  // namespace bulwark
