#pragma once

#include <cstdint>

#include "platform/content/DataAsset.h"
#include "weapons/WeaponType.h"

namespace bulwark {

class FieldSet;
class LootInfo;

// A weapon's make: its type, damage spread, crit chance and multiplier, attack speed and push
// power, and the item whose upgrade level gives its damage.
class WeaponInfo : public DataAsset {
public:
    WeaponType _weaponType = WeaponType::MeleeLight;
    float _damageOffset = 0.1f;
    float _critChance = 0;
    float _critDamageIncrease = 0;
    float _attackSpeed = 1;
    float _pushPower = 0;
    class LootInfo* _lootInfo = nullptr;

    void Reflect(FieldSet& f);

    WeaponType Type() const { return _weaponType; }
    float DamageOffset() const { return _damageOffset; }
    float CritChance() const { return _critChance; }
    float CritDamageIncrease() const { return _critDamageIncrease; }
    float AttackSpeed() const { return _attackSpeed; }
    float PushPower() const { return _pushPower; }
    class LootInfo* LootInfo() const { return _lootInfo; }

    // The item's current upgrade value, truncated toward zero (0 without an item).
    int32_t Damage() const;
    // The largest amount a normal hit differs from Damage.
    int32_t DamageChangeValue() const;
    // Whether the item is unlocked (a weapon without an item always is).
    bool IsUnlocked() const;

protected:
    void ReflectWeaponFields(FieldSet& f);
};

}  // namespace bulwark
