#pragma once

#include <cstdint>

#include "combat/DamageInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class UIFloatTextPresenter;

// Throws up "+n" when its holder's health is restored (a repair, an upgrade, a heal), in its
// own colour and size so it never reads as damage. A comeback from 0 (a rebirth, a respawn) is
// not a heal and shows nothing.
class HealPresenter : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    UIFloatTextPresenter* _floatTextPresenter = nullptr;
    Color _healColor = Color(0.3f, 0.9f, 0.35f, 1);
    float _sizeScale = 1.25f;

    void Reflect(FieldSet& f);
    void Awake() override;
    void LateUpdate() override;

private:
    void OnDamaged(const DamageInfo& info);
    void OnHealthChanged();

    // Health set while the level loads and before its first frame ends (saved health, bought
    // levels) is the starting state, not a heal.
    bool _started = false;
    // The health as last seen: set directly (a saved health loaded) it changes without a
    // notice, so it is read again after every frame.
    int32_t _lastHealth = 0;
};

}  // namespace bulwark
