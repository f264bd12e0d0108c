#include "player/PlayerAreaTrigger.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/PlayerController.h"

namespace bulwark {

bool PlayerAreaTrigger::IsHero(const Collider& other) {
    return !other.isTrigger && other.GetGameObject().GetComponent<PlayerController>() != nullptr;
}

void PlayerAreaTrigger::OnTriggerEnter(Collider& other) {
    if (hero_ || !IsHero(other)) return;
    hero_ = &other.GetGameObject();
    heroLife_ = hero_->Life();
    PlayerEntered.Raise();
}

void PlayerAreaTrigger::OnTriggerExit(Collider& other) {
    if (hero_ == &other.GetGameObject()) Leave();
}

void PlayerAreaTrigger::FixedUpdate() {
    if (hero_ && (!heroLife_.IsAlive() || !hero_->ActiveInHierarchy())) Leave();
}

// Deactivating the area drops its pairs without exits; the next activation reports the hero
// entering again if it still stands inside.
void PlayerAreaTrigger::OnDisable() { hero_ = nullptr; }

void PlayerAreaTrigger::Leave() {
    hero_ = nullptr;
    PlayerExited.Raise();
}

void PlayerAreaTrigger::Reflect(FieldSet& f) {
    f.Field("PlayerEntered", PlayerEntered);
    f.Field("PlayerExited", PlayerExited);
}

BULWARK_COMPONENT(PlayerAreaTrigger)

}  // namespace bulwark
