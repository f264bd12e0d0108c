#include "hud/DamagedImpactEffect.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

DamagedImpactEffect::MaterialImpactPlayer::MaterialImpactPlayer(MeshRenderer& renderer, size_t index)
    : _renderer(&renderer), _material(index), _defaultColor(renderer.materials[index].color) {}

void DamagedImpactEffect::MaterialImpactPlayer::Play(const Color& color, float duration, Ease ease) const {
    MeshRenderer* renderer = _renderer;
    const size_t index = _material;
    const Color back = _defaultColor;
    // Reads and writes go through the index and check it: content may shorten the list later.
    auto get = [renderer, index] {
        return index < renderer->materials.size() ? renderer->materials[index].color : Color::White();
    };
    auto set = [renderer, index](const Color& c) {
        if (index < renderer->materials.size()) renderer->materials[index].color = c;
    };
    Tween there = Tweens::To<Color>(get, set, color, duration);
    there.SetEase(ease).SetLink(renderer->GetGameObject());
    there.OnComplete([renderer, get, set, back, duration, ease] {
        Tweens::To<Color>(get, set, back, duration).SetEase(ease).SetLink(renderer->GetGameObject());
    });
}

void DamagedImpactEffect::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    Subscribe(_damageReciever->Damaged, &DamagedImpactEffect::OnDamaged);
    InitMaterialsImpacts();
}

void DamagedImpactEffect::InitMaterialsImpacts() {
    _impactPlayers.clear();
    if (!_renderer) return;
    for (size_t i = 0; i < _renderer->materials.size(); ++i) _impactPlayers.emplace_back(*_renderer, i);
}

void DamagedImpactEffect::OnDamaged(const DamageInfo&) { PlayImpact(); }

void DamagedImpactEffect::PlayImpact() {
    for (const MaterialImpactPlayer& player : _impactPlayers) player.Play(_impactColor, _duration, _ease);
}

void DamagedImpactEffect::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_renderer", _renderer);
    f.Field("_impactColor", _impactColor);
    f.Field("_duration", _duration, FieldRange::AtLeast(0));
    f.Field("_ease", _ease);
}

BULWARK_COMPONENT(DamagedImpactEffect)

}  // namespace bulwark
