#pragma once

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class HealthView;

// Drives a bar that lives in the world beside its holder: it prints hits and deaths only.
class HealthPresenterWorldSpace : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    HealthView* _healthView = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;
    void OnEnable() override;

    void PrintHealth();

private:
    void OnDamaged(const DamageInfo& info);
    void OnDied(Attacker* const& attacker);
};

}  // namespace bulwark
