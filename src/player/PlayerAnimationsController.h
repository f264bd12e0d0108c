#pragma once

#include <array>
#include <functional>

#include "platform/core/Component.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class Animator;
class FieldSet;
class Transform;

// The only component that talks to the hero's (or a guardian's) animator: it sets the
// parameters, switches the base-layer pose and fades the attack, shop and death layers.
// The controller's first ten parameters must be, in order: move speed, attacking, moving,
// attack speed, and the crossbow, bow, armor, boots, sword shop and die triggers.
class PlayerAnimationsController : public Component {
public:
    static constexpr int BOW_ATTACK_LAYER = 2;
    static constexpr int CROSSBOW_ATTACK_LAYER = 3;
    using LayerCallback = std::function<void()>;

    class Animator* _animator = nullptr;

    PlayerAnimationsController();
    void Reflect(FieldSet& f);

    void Awake() override;
    void OnEnable() override;

    class Animator* Animator() const { return _animator; }
    Transform* AnimatorTransform() const;

    void Move();
    void StopMove();
    void SetMoveSpeed(float speed);
    void SetAttackSpeed(float speed);
    void Attack();
    void StopAttack();
    void Idle();
    void EnableMeleeLightMovement();
    void EnableMeleeHeavyMovement();
    void EnableRangeHeavyMovement();
    void EnableMeleeAttackLayer(LayerCallback callback = nullptr);
    void EnableShootAttackLayer(int layer, LayerCallback callback = nullptr);
    void EnableShopLayer(bool smooth);
    void DisableShopLayer(bool smooth);
    void PlayBowShop();
    void PlayCrossBowShop();
    void PlayArmorShop();
    void PlayBootsShop();
    void PlaySwordShop();
    void Die();
    void DisableDieLayer(bool smooth);

    int CurrentLayer() const { return _currentLayer; }

private:
    static constexpr int kLayers = 6;
    static constexpr int SHOP_LAYER = 4;
    static constexpr int DIE_LAYER = 5;

    void SetLayerSmooth(int layer, float weight, LayerCallback callback);
    // A weight set at once also stops that layer's running fade, so it holds.
    void SetLayerNow(int layer, float weight);
    void ChangeLayerSmooth(int layer, LayerCallback callback);
    void SetLayer(int layer, float weight, bool smooth);
    void SetBool(int hash, bool value);
    void SetFloat(int hash, float value);
    void SetTrigger(int hash);

    int _idleKey;
    int _meleeHeavyIdleKey;
    int _rangeHeavyIdleKey;
    int _speedHash = 0;
    int _attackHash = 0;
    int _moveHash = 0;
    int _attackSpeedHash = 0;
    int _crossBowShopHash = 0;
    int _bowShopHash = 0;
    int _armorShopHash = 0;
    int _bootsShopHash = 0;
    int _swordShopHash = 0;
    int _dieHash = 0;
    int _currentLayer = 0;
    Tween _layerChangeTweener;
    std::array<Tween, kLayers> _layerTweens;  // the running fade of each layer
    bool _hasParameters = false;
};

}  // namespace bulwark
