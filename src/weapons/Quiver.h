#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class MeshRenderer;
class ShootWeapon;

// The quiver on the hero's back, shown only while its bow is the current weapon.
class Quiver : public Component {
public:
    ShootWeapon* _bow = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;

private:
    Routine FollowBow();

    MeshRenderer* _renderer = nullptr;
};

}  // namespace bulwark
