#pragma once

#include <cstddef>
#include <cstdint>

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/events/Callback.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;

// The health holder: announces every accepted hit, the death, and re-based health.
class DamageReciever : public Component {
public:
    int32_t health = 10;

    void Reflect(FieldSet& f);
    DamageInfoEvent Damaged;
    AttackerEvent Died;
    Event<> HealthChaged;
    Callback<DamageReciever*> OnDied;

    void Awake() override;

    virtual int32_t Health() const { return health; }
    virtual void SetHealth(int32_t value) { health = value; }
    virtual int32_t MaxHealth() const { return maxHealth; }
    int32_t DefaultHealth() const { return defaultHealth; }

    // The one entry point for hits. A dead receiver ignores them and raises nothing.
    virtual void TakeDamage(const DamageInfo& damageInfo);
    void Heal();
    void ChangeHealth(int32_t newValue);

    // Re-bases full health without an event (callers raise HealthChaged themselves).
    void SetMaxHealth(int32_t value) { maxHealth = value; }

private:
    static constexpr size_t kHoldersAtOnce = 2;

    int32_t maxHealth = 10;
    int32_t defaultHealth = 10;
};

using DamageRecieverEvent = Event<DamageReciever*>;

}  // namespace bulwark
