/*
 * Turns calls from gameplay code into animator parameters, base-layer states and layer weights.
 * Awake reads the parameter hashes, and until it succeeds the parameter setters do nothing, while
 * poses and layer weights need just the animator. Layer weights change at once or through a fade,
 * and the stored tweens let a later change stop a running one. The current layer is the one last
 * chosen by an attack-layer change; shop and death fades leave it alone.
 */
#include "player/PlayerAnimationsController.h"

#include "platform/animation/Animator.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

namespace {
constexpr float kLayerFadeSeconds = 0.5f;
constexpr float kBaseCrossFade = 0.05f;  // normalized
constexpr int kParameters = 10;
}  // namespace

// Base-layer states are found by name, so these strings must match the state names in the
// controller.
PlayerAnimationsController::PlayerAnimationsController()
    : _idleKey(Animator::StringToHash("Idle Light")),
      _meleeHeavyIdleKey(Animator::StringToHash("Idle Heavy")),
      _rangeHeavyIdleKey(Animator::StringToHash("Idle Cross Bow")) {}

void PlayerAnimationsController::Reflect(FieldSet& f) { f.Field("_animator", _animator); }

void PlayerAnimationsController::Awake() {
    if (!_animator) {
        Log::Error("PlayerAnimationsController on " + GetGameObject().Path() + " has no animator");
        return;
    }
    // Keeps GetParameter below within range. On this return the hashes stay 0 and _hasParameters
    // stays false, which turns the parameter setters into no-ops.
    if (_animator->ParameterCount() < kParameters) {
        Log::Error("Animator of " + GetGameObject().Path() + " needs the hero's ten parameters");
        return;
    }
    // Position in this list is the parameter's index in the controller: index 0 fills _speedHash
    // and index 4 _crossBowShopHash. Names are not checked, so reordering either side alone would
    // drive the wrong parameters without an error.
    int* hashes[kParameters] = {&_speedHash,        &_attackHash,  &_moveHash,      &_attackSpeedHash,
                                &_crossBowShopHash, &_bowShopHash, &_armorShopHash, &_bootsShopHash,
                                &_swordShopHash,    &_dieHash};
    for (int i = 0; i < kParameters; ++i) *hashes[i] = _animator->GetParameter(i).nameHash;
    _hasParameters = true;
}

// Puts the current layer at full weight at once, ending a fade still running on it. Before the
// first layer change that is layer 0.
void PlayerAnimationsController::OnEnable() { SetLayerNow(_currentLayer, 1); }

Transform* PlayerAnimationsController::AnimatorTransform() const {
    return _animator ? &_animator->GetTransform() : nullptr;
}

void PlayerAnimationsController::SetBool(int hash, bool value) {
    if (_animator && _hasParameters) _animator->SetBool(hash, value);
}
void PlayerAnimationsController::SetFloat(int hash, float value) {
    if (_animator && _hasParameters) _animator->SetFloat(hash, value);
}
void PlayerAnimationsController::SetTrigger(int hash) {
    if (_animator && _hasParameters) _animator->SetTrigger(hash);
}

void PlayerAnimationsController::Move() { SetBool(_moveHash, true); }
void PlayerAnimationsController::StopMove() { SetBool(_moveHash, false); }
void PlayerAnimationsController::SetMoveSpeed(float speed) { SetFloat(_speedHash, speed); }
void PlayerAnimationsController::SetAttackSpeed(float speed) { SetFloat(_attackSpeedHash, speed); }
void PlayerAnimationsController::Attack() { SetBool(_attackHash, true); }
void PlayerAnimationsController::StopAttack() { SetBool(_attackHash, false); }

// Switches to the pose at once, where the Enable...Movement methods blend into theirs.
void PlayerAnimationsController::Idle() {
    if (_animator) _animator->Play(_idleKey, 0);
}
void PlayerAnimationsController::EnableMeleeLightMovement() {
    if (_animator) _animator->CrossFade(_idleKey, kBaseCrossFade, 0);
}
void PlayerAnimationsController::EnableMeleeHeavyMovement() {
    if (_animator) _animator->CrossFade(_meleeHeavyIdleKey, kBaseCrossFade, 0);
}
void PlayerAnimationsController::EnableRangeHeavyMovement() {
    if (_animator) _animator->CrossFade(_rangeHeavyIdleKey, kBaseCrossFade, 0);
}

void PlayerAnimationsController::EnableMeleeAttackLayer(LayerCallback callback) { ChangeLayerSmooth(1, std::move(callback)); }
void PlayerAnimationsController::EnableShootAttackLayer(int layer, LayerCallback callback) {
    ChangeLayerSmooth(layer, std::move(callback));
}

void PlayerAnimationsController::SetLayer(int layer, float weight, bool smooth) {
    if (smooth) SetLayerSmooth(layer, weight, nullptr);
    else SetLayerNow(layer, weight);
}

void PlayerAnimationsController::EnableShopLayer(bool smooth) { SetLayer(SHOP_LAYER, 1, smooth); }
void PlayerAnimationsController::DisableShopLayer(bool smooth) { SetLayer(SHOP_LAYER, 0, smooth); }
void PlayerAnimationsController::DisableDieLayer(bool smooth) { SetLayer(DIE_LAYER, 0, smooth); }

void PlayerAnimationsController::PlayBowShop() { SetTrigger(_bowShopHash); }
void PlayerAnimationsController::PlayCrossBowShop() { SetTrigger(_crossBowShopHash); }
void PlayerAnimationsController::PlayArmorShop() { SetTrigger(_armorShopHash); }
void PlayerAnimationsController::PlayBootsShop() { SetTrigger(_bootsShopHash); }
void PlayerAnimationsController::PlaySwordShop() { SetTrigger(_swordShopHash); }

// The death layer fades in over the others without becoming the current layer, so CurrentLayer
// still names the attack layer afterwards. DisableDieLayer takes the weight back to 0.
void PlayerAnimationsController::Die() {
    SetLayerSmooth(DIE_LAYER, 1, nullptr);
    SetTrigger(_dieHash);
}

void PlayerAnimationsController::SetLayerSmooth(int layer, float weight, LayerCallback callback) {
    // Layers outside 0 to 5 have no slot in _layerTweens. On this return the callback is not
    // called.
    if (!_animator || layer < 0 || layer >= kLayers) return;
    // The layer is captured by value because the fade uses these functions after this method has
    // returned.
    Tween t = Tweens::Property(
        *_animator, [layer](class Animator& a) { return a.GetLayerWeight(layer); },
        [layer](class Animator& a, float w) { a.SetLayerWeight(layer, w); }, weight, kLayerFadeSeconds);
    if (callback) t.OnComplete(std::move(callback));
    _layerTweens[static_cast<size_t>(layer)] = t;
    // Shop and death fades are stored here too, so the next ChangeLayerSmooth stops whichever fade
    // was started last.
    _layerChangeTweener = t;
}

void PlayerAnimationsController::SetLayerNow(int layer, float weight) {
    if (!_animator || layer < 0 || layer >= kLayers) return;
    Tween& running = _layerTweens[static_cast<size_t>(layer)];
    // A fade left running would overwrite the weight set below on its next step.
    if (running.IsActive()) running.Kill();
    _animator->SetLayerWeight(layer, weight);
}

void PlayerAnimationsController::ChangeLayerSmooth(int layer, LayerCallback callback) {
    _currentLayer = layer;
    // The loop below skips the target layer, so when the last fade was on that same layer, this is
    // what stops it before a new one starts.
    if (_layerChangeTweener.IsActive()) _layerChangeTweener.Kill();  // stopped where it is
    if (!_animator) return;
    // Starts at 1 to leave the base layer alone. Changing to layer 2 drops 1, 3, 4 and 5 to 0 at
    // once, shop and death included, while 2 rises over half a second.
    for (int i = 1; i < _animator->LayerCount(); ++i)
        if (i != layer) SetLayerNow(i, 0);
    SetLayerSmooth(layer, 1, std::move(callback));
}

BULWARK_COMPONENT(PlayerAnimationsController)

}  // namespace bulwark
