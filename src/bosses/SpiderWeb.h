#pragma once

#include <cstdint>
#include <vector>

#include "combat/DamageInfo.h"
#include "platform/core/Component.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector3.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class Collider;
class DamageReciever;
class FieldSet;
class GameObject;
class SpeedModifier;
class WebAnimationsController;

// One of the spider's webs. Its outline grows first as a warning; then the web springs up and,
// while it stands, slows every walker in its trigger volume and bites every health holder in it
// at once and again every `_damageDelay` seconds. The volume (the colliders on the web's own
// object) catches only while the web stands: from Activate until its model has shrunk away.
class SpiderWeb : public Component {
public:
    WebAnimationsController* _webAnimationsController = nullptr;
    GameObject* _model = nullptr;
    GameObject* _rangeModel = nullptr;
    float _modelScaleDuration = 0.1f;
    float _speedModifier = 0.7f;
    int32_t _damage = 0;
    int32_t _damageDelay = 1;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    void ShowPlace(float duration);
    void Activate();
    void Deactivate();

private:
    // A body in the volume, with those of its volumes that are inside.
    struct Body {
        GameObject* object;
        LifeWatch life;
        std::vector<const Collider*> volumes;
    };
    struct Bite {
        DamageReciever* holder;
        LifeWatch life;
        RoutineHandle routine;
    };
    struct Slow {
        SpeedModifier* modifier;
        LifeWatch life;
    };

    void Enter(GameObject& body);
    void Leave(GameObject& body);
    void StartBite(DamageReciever& holder);
    void StopBite(size_t index);
    void OnHolderDied(DamageReciever* const& holder);
    Routine Attack(DamageReciever* holder, LifeWatch life);
    void UpdateAnimation();
    void Release();
    void SetCatching(bool catching);
    Body* FindBody(const GameObject& object);
    size_t FindBite(const DamageReciever* holder) const;

    std::vector<Bite> _damageRecieversAttacks;
    std::vector<Slow> _speedModifiers;
    std::vector<Body> bodies_;
    Vector3 _rangeModelScale;
    Vector3 _modelScale;
    DamageInfo _damageInfo{nullptr, 0, 0};
};

}  // namespace bulwark
