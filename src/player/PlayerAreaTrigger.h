#pragma once

#include "platform/content/BoundEvent.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Collider;
class FieldSet;
class GameObject;

// A trigger volume that tells when the hero's own collider comes in and goes out. Other
// colliders (the hero's range volumes, enemies, pieces of loot) are not counted. A hero that
// leaves by dying or being deactivated inside counts as gone out, as the physics drops such
// pairs without an exit.
class PlayerAreaTrigger : public Component {
public:
    BoundEvent PlayerEntered;
    BoundEvent PlayerExited;

    void Reflect(FieldSet& f);
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void FixedUpdate() override;
    void OnDisable() override;

    bool IsPlayerInside() const { return hero_ != nullptr; }

private:
    static bool IsHero(const Collider& other);
    void Leave();

    GameObject* hero_ = nullptr;
    LifeWatch heroLife_;
};

}  // namespace bulwark
