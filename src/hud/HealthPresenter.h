#pragma once

#include <functional>
#include <vector>

#include "combat/Attacker.h"
#include "combat/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/events/Event.h"

namespace bulwark {

class Camera;
class DamageReciever;
class FieldSet;
class HealthView;
class RectTransform;
class GameObject;

// Keeps a holder's bar on the screen canvas over a point of the world, and prints hits, deaths
// and health changes (repairs, upgrades, respawns) on it.
class HealthPresenter : public Component {
public:
    DamageReciever* _damageReciever = nullptr;
    GameObject* _healthBarAnchor = nullptr;  // the bar follows its transform; this object's when empty
    HealthView* _healthView = nullptr;
    RectTransform* _canvas = nullptr;  // empty: the bar is a panel in the world and is not moved
    Vector3 _offset;  // canvas units

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

    void PrintHealth(std::function<void()> done);
    void OnHealthChanged();
    const Vector3& TargetPos() const { return _targetPos; }

private:
    void OnDamaged(const DamageInfo& info);
    void OnDied(Attacker* const& attacker);

    RectTransform* _healthRect = nullptr;
    Camera* _camera = nullptr;
    Vector3 _targetPos;
};

}  // namespace bulwark
