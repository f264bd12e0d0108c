/*
 * Ties a building's health holder to its effects and its active state. Damage plays the hit
 * effect; death goes through DestroySelf, which hides the object and raises Destroyed, and Repair
 * reverses this. The effects are optional, and each is skipped when absent.
 */
#include "castle/Building.h"

#include "castle/BuildingDamagedEffect.h"
#include "castle/BuildingDestroyingEffect.h"
#include "castle/BuildingRepairEffect.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"

namespace bulwark {

void Building::Awake() {
    repairEffect = GetComponent<BuildingRepairEffect>();
    _damagedEffect = GetComponent<BuildingDamagedEffect>();
    _destroyingEffect = GetComponent<BuildingDestroyingEffect>();
    class DamageReciever* holder = DamageReciever();
    BULWARK_GUARD(holder, "has no DamageReciever");
    holder->Died.Add(this, &Building::OnDied);
    holder->Damaged.Add(this, &Building::OnDamaged);
}

// Decided by health alone, so it is already true while the building is still sinking. A building
// with no health holder counts as standing.
bool Building::IsDestroyed() const {
    const class DamageReciever* holder = damageReciever ? damageReciever : GetComponent<class DamageReciever>();
    return holder && holder->Health() <= 0;
}

class DamageReciever* Building::DamageReciever() {
    if (!damageReciever) damageReciever = GetComponent<class DamageReciever>();
    return damageReciever;
}

void Building::OnDamaged(const DamageInfo&) {
    if (_damagedEffect) _damagedEffect->Play();
}

void Building::OnDied(class Attacker* const&) { DestroySelf(); }

void Building::DestroySelf() {
    GameObject* self = &GetGameObject();
    if (_destroyingEffect) _destroyingEffect->Play([self] { self->SetActive(false); });
    else self->SetActive(false);
    // Raised without waiting for the effect's callback, so with an effect present listeners may
    // still find the object active.
    Destroyed.Raise(this);
}

void Building::SetDestroyed() {
    if (_destroyingEffect) _destroyingEffect->DestroyedState();
    GetGameObject().SetActive(false);
}

void Building::Repair() {
    // The object is switched on and its ruined look undone before the repair effect plays.
    // Repaired comes last, so listeners see the health already restored.
    GetGameObject().SetActive(true);
    if (_destroyingEffect) _destroyingEffect->ResetToDefault();
    if (repairEffect) repairEffect->Play();
    if (class DamageReciever* holder = DamageReciever()) holder->Heal();
    Repaired.Raise(this);
}

void Building::Reflect(FieldSet& f) { f.Field("damageReciever", damageReciever); }

BULWARK_COMPONENT(Building)

}  // namespace bulwark
