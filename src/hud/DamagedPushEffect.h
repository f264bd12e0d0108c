#pragma once

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class MoveHandler;

// Pushes its holder away from whoever hit it when the hit carries push power. This is what
// actually moves an enemy (or the hero) struck by a pushing weapon or ultimate.
class DamagedPushEffect : public Component {
public:
    // Both are fetched from the same object on creation when the content leaves them empty.
    MoveHandler* _moveHandler = nullptr;
    DamageReciever* _damageReciever = nullptr;

    void Reflect(FieldSet& f);
    void Awake() override;

private:
    void OnDamaged(const DamageInfo& info);
};

}  // namespace bulwark
