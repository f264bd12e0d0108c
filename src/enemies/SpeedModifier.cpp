/*
 * Swaps a mover's speed multiplier for a given one and puts back the value read in Init, which
 * must run first because the other methods reach the mover through the pointer and life watch it
 * stores.
 */
#include "enemies/SpeedModifier.h"

#include "enemies/MoveHandler.h"
#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"

namespace bulwark {

bool SpeedModifier::TargetAlive() const { return target_ && targetLife_.IsAlive(); }

void SpeedModifier::Init(Transform* owner, MoveHandler* moveHandler, float modifyValue) {
    owner_ = owner;
    target_ = moveHandler;
    targetLife_ = moveHandler ? moveHandler->Life() : LifeWatch{};
    modifyValue_ = modifyValue;
    if (!TargetAlive()) return;
    // Read before the next line overwrites it; read afterwards, it would make Disable put the
    // modified speed back.
    defaultValue_ = target_->SpeedModifier();
    target_->ModifySpeed(modifyValue_);
}

void SpeedModifier::ChangeValues(Transform* owner, float modifyValue) {
    owner_ = owner;
    modifyValue_ = modifyValue;
    if (TargetAlive()) target_->ModifySpeed(modifyValue);
}

void SpeedModifier::Disable() {
    if (!restored_) {
        restored_ = true;
        if (TargetAlive()) target_->ModifySpeed(defaultValue_);
    }
    Destroy(*this);
}

void SpeedModifier::OnDisable() { Disable(); }

BULWARK_COMPONENT(SpeedModifier)

}  // namespace bulwark
