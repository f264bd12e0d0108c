#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class TargetsHolder;

// Keeps exactly one of the hero's range volumes active, the one of the current weapon's type.
class PlayerAttackActivator : public Component {
public:
    TargetsHolder* _meleeTargetsHolder = nullptr;
    TargetsHolder* _shootTargetsHolder = nullptr;

    void Reflect(FieldSet& f);

    void EnableMeleeTargetsHolder();
    void EnableShootTargetsHolder();
};

}  // namespace bulwark
