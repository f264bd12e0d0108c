#pragma once

#include <cstdint>
#include <string>

#include "platform/events/Event.h"

namespace bulwark {

class Attacker;

// One hit, made fresh by its attacker and never changed afterwards.
class DamageInfo {
public:
    DamageInfo(class Attacker* attacker, int32_t damage, float damageOffset)
        : _attacker(attacker), _damage(damage), _damageOffset(damageOffset) {}
    DamageInfo(class Attacker* attacker, int32_t damage, float damageOffset, float pushPower, bool isCrit)
        : _attacker(attacker), _damage(damage), _damageOffset(damageOffset), _pushPower(pushPower), _isCrit(isCrit) {}

    class Attacker* Attacker() const { return _attacker; }
    int32_t Damage() const { return _damage; }
    // Where the hit lies in its attacker's damage spread, 0 to 1.
    float DamageOffset() const { return _damageOffset; }
    float PushPower() const { return _pushPower; }
    bool IsCrit() const { return _isCrit; }

    // "Attacker: {name}; Damage: {damage}; Offset:{offset}"
    std::string ToString() const;

private:
    class Attacker* _attacker;
    int32_t _damage;
    float _damageOffset;
    float _pushPower = 0;
    bool _isCrit = false;
};

using DamageInfoEvent = Event<DamageInfo>;

}  // namespace bulwark
