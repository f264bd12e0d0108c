#pragma once

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "platform/core/Component.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class HealthView;
class Template;

// Drives a bar that lives in the world beside its holder: it prints hits and deaths only.
class HealthPresenterWorldSpace : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    HealthView* _healthView = nullptr;
    // Without a _healthView: the bar is made from this template under the holder on its first
    // hit and kept, so a crowd that is never hit carries no bars.
    const Template* _healthViewTemplate = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;
    void OnEnable() override;

    void PrintHealth();

private:
    void OnDamaged(const DamageInfo& info);
    void OnDied(Attacker* const& attacker);
    // The bar, made now if it is made on demand and this is its first need.
    HealthView* View();

    bool viewMade_ = false;
};

}  // namespace bulwark
