#pragma once

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "combat/DamageReciever.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class BuildingDamagedEffect;
class BuildingDestroyingEffect;
class BuildingRepairEffect;
class FieldSet;

// One building of the castle: a health holder that shakes when hit, sinks into ruins when it
// dies and stands up again on repair. Standing -> sinking (lethal hit) -> destroyed (sinking
// ended, object inactive); Repair() brings any of them back to standing at full health.
class Building : public Component {
public:
    // The health holder; fetched from the same object on creation when the scene leaves it empty.
    class DamageReciever* damageReciever = nullptr;

    void Reflect(FieldSet& f);

    Event<Building*> Destroyed;
    Event<Building*> Repaired;

    // Subclasses (upgradable buildings) run this first.
    void Awake() override;

    void Repair();
    void DestroySelf();
    // Straight into the destroyed state: ruins shown, object inactive, no event.
    void SetDestroyed();

    bool IsDestroyed() const;
    class DamageReciever* DamageReciever();

protected:
    BuildingRepairEffect* repairEffect = nullptr;

private:
    void OnDamaged(const DamageInfo& info);
    void OnDied(class Attacker* const& attacker);

    BuildingDestroyingEffect* _destroyingEffect = nullptr;
    BuildingDamagedEffect* _damagedEffect = nullptr;
};

using BuildingEvent = Event<Building*>;

}  // namespace bulwark
