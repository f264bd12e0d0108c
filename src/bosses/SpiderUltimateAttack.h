#pragma once

#include "bosses/UltimateAttack.h"
#include "platform/core/LifeToken.h"

namespace bulwark {

class Animator;
class EnemyController;
class FieldSet;
class SpiderWebs;

// The spider's ultimate: it lets go of its target and lays its webs around itself, turned at
// random; their outlines grow as a warning and the webs spring up at the clip's hit moment. The
// webs live at the scene root, so they stay where they were laid when the spider walks on.
class SpiderUltimateAttack : public UltimateAttack {
public:
    class Animator* _animator = nullptr;
    SpiderWebs* _webs = nullptr;

    SpiderUltimateAttack();

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void Attack() override;

private:
    void CompleteAttack();
    bool WebsExist() const;

    int _ultimateAttackHash;  // the state "Ulta"
    EnemyController* _enemyController = nullptr;
    LifeWatch _websLife;
};

}  // namespace bulwark
