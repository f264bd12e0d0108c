#include "combat/DamageReciever.h"

#include "platform/content/Reflection.h"
#include "platform/core/SafeInt.h"

namespace bulwark {

void DamageReciever::Awake() {
    maxHealth = health;
    defaultHealth = health;
    // Ranges that hold this receiver listen for its death while they do (the hero's, a
    // guardian's or a tower's at once): room for two made now, so that in a fight a range
    // taking hold of a pooled enemy it has not met before makes nothing.
    OnDied.Reserve(kHoldersAtOnce);
}

void DamageReciever::TakeDamage(const DamageInfo& damageInfo) {
    if (Health() < 1) return;
    int32_t remaining = SafeInt::Sub(Health(), damageInfo.Damage());
    if (remaining > 0) {
        SetHealth(remaining);
        Damaged.Raise(damageInfo);
        return;
    }
    SetHealth(0);
    Damaged.Raise(damageInfo);
    Died.Raise(damageInfo.Attacker());
    OnDied.Invoke(this);
}

void DamageReciever::Heal() {
    health = maxHealth;
    HealthChaged.Raise();
}

void DamageReciever::ChangeHealth(int32_t newValue) {
    health = newValue;
    maxHealth = newValue;
    HealthChaged.Raise();
}

void DamageReciever::Reflect(FieldSet& f) { f.Field("health", health, FieldRange::AtLeast(0)); }

BULWARK_COMPONENT(DamageReciever)

}  // namespace bulwark
