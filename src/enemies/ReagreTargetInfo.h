#pragma once

#include <cstdint>

namespace bulwark {

class DamageReciever;
class FieldSet;

// What a re-aggro area sends enemies to, and how strongly: a higher priority wins.
struct ReagreTargetInfo {
    class DamageReciever* _damageReciever = nullptr;
    int32_t _priority = 0;

    ReagreTargetInfo() = default;
    ReagreTargetInfo(class DamageReciever* damageReciever, int32_t priority)
        : _damageReciever(damageReciever), _priority(priority) {}

    void Reflect(FieldSet& f);
    class DamageReciever* DamageReciever() const { return _damageReciever; }
    int32_t Priority() const { return _priority; }
};

}  // namespace bulwark
