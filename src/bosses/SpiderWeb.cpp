/*
 * Takes one web through its life: ShowPlace grows the outline, Activate grows the model and
 * switches the trigger colliders on, Deactivate shrinks both and ends in Release. While the web
 * stands, the trigger callbacks group colliders by body, so that Enter and Leave start and end the
 * slow and the bites for whole bodies. Three lists hold what is caught; their raw pointers are
 * paired with life watches because a caught object may be destroyed inside. Release empties all
 * three lists and is reached from OnDisable as well as from Deactivate.
 */
#include "bosses/SpiderWeb.h"

#include <algorithm>

#include "bosses/WebAnimationsController.h"
#include "combat/DamageReciever.h"
#include "enemies/MoveHandler.h"
#include "enemies/SpeedModifier.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/routines/Waits.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

namespace {
// Marks "no such bite" in index results; it is the largest size_t, so no real index can equal it.
constexpr size_t kNone = static_cast<size_t>(-1);

// The walker's modifier that is still in force (one being taken off may linger until the frame ends).
SpeedModifier* ModifierInForce(const GameObject& walker) {
    for (SpeedModifier* modifier : walker.GetComponents<SpeedModifier>())
        if (!modifier->Restored()) return modifier;
    return nullptr;
}
}  // namespace

// The tweens shrink both models to zero, so their full sizes are kept here as the targets for
// growing again. The damage is packed once too: changing _damage after this leaves the bites as
// they were.
void SpiderWeb::Awake() {
    if (_rangeModel) _rangeModelScale = _rangeModel->GetTransform().LocalScale();
    if (_model) _modelScale = _model->GetTransform().LocalScale();
    _damageInfo = DamageInfo(nullptr, _damage, 0, 0, false);
}

// Each time it is switched on, the web starts hidden and harmless, whatever state it was in when
// it was switched off.
void SpiderWeb::OnEnable() {
    if (_rangeModel) _rangeModel->SetActive(false);
    if (_model) _model->SetActive(false);
    SetCatching(false);
}

void SpiderWeb::OnDisable() { Release(); }

void SpiderWeb::SetCatching(bool catching) {
    for (Collider* volume : GetGameObject().GetComponents<Collider>()) volume->SetEnabled(catching);
}

void SpiderWeb::ShowPlace(float duration) {
    if (!_rangeModel) return;
    Transform& outline = _rangeModel->GetTransform();
    // An earlier tween still running on the outline would fight the new one over its scale, so it
    // is killed before the scale is reset.
    TransformTweens::Kill(outline);
    outline.SetLocalScale(Vector3::Zero());
    _rangeModel->SetActive(true);
    TransformTweens::Scale(outline, _rangeModelScale, duration).SetLink(GetGameObject(), LinkBehaviour::KillOnDisable);
}

// Catching starts at once, while the model is still growing to full size over _modelScaleDuration.
// Killing the model's tween also drops a shrink that has not finished, so its pending Release
// cannot take down the web that has just sprung up.
void SpiderWeb::Activate() {
    if (_rangeModel) {
        TransformTweens::Kill(_rangeModel->GetTransform());
        _rangeModel->SetActive(false);
    }
    if (_model) {
        Transform& model = _model->GetTransform();
        TransformTweens::Kill(model);
        model.SetLocalScale(Vector3::Zero());
        _model->SetActive(true);
        TransformTweens::Scale(model, _modelScale, _modelScaleDuration)
            .SetEase(Ease::OutBack)
            .SetLink(GetGameObject(), LinkBehaviour::KillOnDisable);
    }
    SetCatching(true);
}

// The colliders stay on during the shrink, so walkers remain slowed and bitten until the model is
// gone. Both tweens complete when the web is disabled midway, so the models still end up hidden.
void SpiderWeb::Deactivate() {
    if (_rangeModel) {
        GameObject* outline = _rangeModel;
        TransformTweens::Kill(outline->GetTransform());
        TransformTweens::Scale(outline->GetTransform(), Vector3::Zero(), _modelScaleDuration)
            .SetEase(Ease::InBack)
            .SetLink(GetGameObject(), LinkBehaviour::CompleteOnDisable)
            .OnComplete([outline] { outline->SetActive(false); });
    }
    // With no model there is no shrink to wait for, so everyone is let go immediately.
    if (!_model) {
        Release();
        return;
    }
    TransformTweens::Kill(_model->GetTransform());
    TransformTweens::Scale(_model->GetTransform(), Vector3::Zero(), _modelScaleDuration)
        .SetEase(Ease::InBack)
        .SetLink(GetGameObject(), LinkBehaviour::CompleteOnDisable)
        .OnComplete([this] {
            _model->SetActive(false);
            Release();
        });
}

// A body with several volumes is inside from its first volume's entry until its last one leaves.
void SpiderWeb::OnTriggerEnter(Collider& other) {
    GameObject& object = other.GetGameObject();
    // For a body with colliders A and B: A enters and Enter runs, B enters and is only listed, A
    // leaves and nothing ends, B leaves and Leave runs.
    if (Body* body = FindBody(object)) {
        const bool known = std::find(body->volumes.begin(), body->volumes.end(), &other) != body->volumes.end();
        if (!known) {
            body->volumes.push_back(&other);
            return;
        }
        // Entering again without having left: it was switched off inside, unheard, and is back.
        body->volumes = {&other};
    } else {
        bodies_.push_back({&object, object.Life(), {&other}});
    }
    Enter(object);
    UpdateAnimation();
}

void SpiderWeb::OnTriggerExit(Collider& other) {
    GameObject& object = other.GetGameObject();
    if (Body* body = FindBody(object)) {
        std::erase(body->volumes, &other);
        if (!body->volumes.empty()) return;
        // The body pointer refers into bodies_, so it must not be used after this erase.
        std::erase_if(bodies_, [&object](const Body& b) { return b.object == &object; });
    }
    Leave(object);
    UpdateAnimation();
}

// The slow and the bite are independent: an object may have a mover, a health holder, both or
// neither. A higher value is the stronger slow: with _speedModifier at 0.7, a slow of 0.5 already
// in force is raised to 0.7, while one of 0.7 or 0.8 is left alone.
void SpiderWeb::Enter(GameObject& object) {
    if (MoveHandler* mover = object.GetComponent<MoveHandler>()) {
        if (SpeedModifier* current = ModifierInForce(object)) {
            // Another web's slow: only a weaker one is replaced, and it stays that web's to list.
            if (current->ModifyValue() < _speedModifier) current->ChangeValues(&GetTransform(), _speedModifier);
        } else {
            auto& modifier = object.AddComponent<SpeedModifier>();
            modifier.Init(&GetTransform(), mover, _speedModifier);
            _speedModifiers.push_back({&modifier, modifier.Life()});
        }
    }
    if (DamageReciever* holder = object.GetComponent<DamageReciever>()) StartBite(*holder);
}

void SpiderWeb::Leave(GameObject& object) {
    if (SpeedModifier* modifier = ModifierInForce(object)) {
        // Only a slow owned by this web is taken off; one that belongs to another web goes on
        // after the walker leaves this one.
        if (modifier->Owner() == &GetTransform()) modifier->Disable();
        std::erase_if(_speedModifiers, [modifier](const Slow& s) { return s.modifier == modifier; });
    }
    if (DamageReciever* holder = object.GetComponent<DamageReciever>()) {
        const size_t i = FindBite(holder);
        if (i != kNone) StopBite(i);
    }
}

// Begins biting a holder, or restarts the bites if it is already listed. The record is added
// before the coroutine starts, because a death on the first bite reaches OnHolderDied, which must
// find the record to remove it.
void SpiderWeb::StartBite(DamageReciever& holder) {
    size_t i = FindBite(&holder);
    if (i == kNone) {
        holder.OnDied.Add(this, &SpiderWeb::OnHolderDied);
        _damageRecieversAttacks.push_back({&holder, holder.Life(), {}});
    } else if (_damageRecieversAttacks[i].routine) {
        StopCoroutine(_damageRecieversAttacks[i].routine);
    }
    // The first bite comes at once and may kill, which drops the record before the handle is kept.
    const RoutineHandle routine = StartCoroutine(Attack(&holder, holder.Life()));
    // The index is looked up again since the first bite may have erased entries and shifted the
    // rest.
    i = FindBite(&holder);
    if (i != kNone)
        _damageRecieversAttacks[i].routine = routine;
    else
        StopCoroutine(routine);
}

void SpiderWeb::StopBite(size_t index) {
    // A copy, because the erase on the next line would leave a reference pointing at another entry
    // or past the end.
    const Bite bite = _damageRecieversAttacks[index];
    _damageRecieversAttacks.erase(_damageRecieversAttacks.begin() + static_cast<std::ptrdiff_t>(index));
    if (bite.routine) StopCoroutine(bite.routine);
    // A destroyed holder has no event left to unsubscribe from, so its pointer is not touched.
    if (bite.life.IsAlive()) bite.holder->OnDied.Remove(this, &SpiderWeb::OnHolderDied);
}

// A holder killed inside is bitten no more, even if it is back on its feet before the next bite.
void SpiderWeb::OnHolderDied(DamageReciever* const& holder) {
    const size_t i = FindBite(holder);
    if (i != kNone) StopBite(i);
    UpdateAnimation();
}

Routine SpiderWeb::Attack(DamageReciever* holder, LifeWatch life) {
    const float delay = static_cast<float>(_damageDelay);
    // Checked again after each pause, with the life first, since the holder may have been
    // destroyed meanwhile and the other two tests read through its pointer. With _damageDelay at
    // 2, bites fall at 0, 2 and 4 seconds for as long as all three hold.
    while (life.IsAlive() && holder->GetGameObject().ActiveInHierarchy() && holder->Health() > 0) {
        holder->TakeDamage(_damageInfo);
        co_await WaitForSeconds{delay};
    }
}

void SpiderWeb::UpdateAnimation() {
    // Slows that ended elsewhere are dropped first, so the web wobbles only for walkers it still
    // lists as slowed.
    std::erase_if(_speedModifiers, [](const Slow& s) { return !s.life.IsAlive() || s.modifier->Restored(); });
    if (!_webAnimationsController) return;
    if (_speedModifiers.empty())
        _webAnimationsController->StopMove();
    else
        _webAnimationsController->Move();
}

// Everyone caught gets their speed back and is bitten no more; the volume stops catching.
void SpiderWeb::Release() {
    // The list is moved out, so the member is already empty while the slows are being taken off.
    // Bites are then stopped from the back, where an erase shifts no other entry. With nothing
    // caught, a repeated call does no harm.
    const std::vector<Slow> slows = std::move(_speedModifiers);
    _speedModifiers.clear();
    for (const Slow& s : slows)
        if (s.life.IsAlive() && !s.modifier->Restored()) s.modifier->Disable();
    while (!_damageRecieversAttacks.empty()) StopBite(_damageRecieversAttacks.size() - 1);
    bodies_.clear();
    SetCatching(false);
    UpdateAnimation();
}

SpiderWeb::Body* SpiderWeb::FindBody(const GameObject& object) {
    // Destroyed bodies go first; otherwise a new object at a reused address could be taken for an
    // old one. The returned pointer holds only until bodies_ next changes.
    std::erase_if(bodies_, [](const Body& b) { return !b.life.IsAlive(); });
    for (Body& body : bodies_)
        if (body.object == &object) return &body;
    return nullptr;
}

size_t SpiderWeb::FindBite(const DamageReciever* holder) const {
    for (size_t i = 0; i < _damageRecieversAttacks.size(); ++i)
        if (_damageRecieversAttacks[i].holder == holder && _damageRecieversAttacks[i].life.IsAlive()) return i;
    return kNone;
}

void SpiderWeb::Reflect(FieldSet& f) {
    f.Field("_webAnimationsController", _webAnimationsController);
    f.Field("_model", _model);
    f.Field("_rangeModel", _rangeModel);
    f.Field("_modelScaleDuration", _modelScaleDuration);
    f.Field("_speedModifier", _speedModifier);
    f.Field("_damage", _damage);
    f.Field("_damageDelay", _damageDelay);
}

BULWARK_COMPONENT(SpiderWeb)

}  // namespace bulwark
