/*
 * Awake hooks the holder's Damaged event and builds one player for each material in the renderer's
 * list at that moment, remembering the colour each has then. A hit passes through OnDamaged and
 * PlayImpact to every player, and the way to the impact colour hands over to GoBack for the way
 * home. The tweens reach a material through the renderer and its index at each step, so the list
 * may change between steps.
 */
#include "hud/DamagedImpactEffect.h"

#include "combat/DamageReciever.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

using MaterialImpactPlayer = DamagedImpactEffect::MaterialImpactPlayer;

// White stands in when the list has shrunk below this index; Set then writes nothing.
Color MaterialImpactPlayer::Flashes::Get() const {
    return index < renderer->materials.size() ? renderer->materials[index].color : Color::White();
}

void MaterialImpactPlayer::Flashes::Set(const Color& c) const {
    if (index < renderer->materials.size()) renderer->materials[index].color = c;
}

Tween MaterialImpactPlayer::Flashes::Make(const Color& to, float duration) {
    // The tween's callbacks keep this raw pointer, so the Flashes must not change address while a
    // tween lives.
    Flashes* f = this;
    Tween t = Tweens::To<Color>([f] { return f->Get(); }, [f](const Color& c) { f->Set(c); }, to, duration);
    t.SetLink(renderer->GetGameObject());
    return t;
}

void MaterialImpactPlayer::Flashes::GoBack(const Back& how) {
    // Aims at the stored home colour, not at the colour the flash started from, so a hit landing
    // mid-flash cannot leave a tint behind.
    back.Play(home, how.duration, [this](const Color& to, float d) { return Make(to, d); });
    back.Current().SetEase(how.ease);
}

// The index must be within the list here: the default colour is read without a check.
MaterialImpactPlayer::MaterialImpactPlayer(MeshRenderer& renderer, size_t index)
    : _renderer(&renderer), _material(index), _defaultColor(renderer.materials[index].color) {}

void MaterialImpactPlayer::Play(const Color& color, float duration, Ease ease) {
    // Made on the first hit: a body that is never hit needs none.
    if (!_flashes) {
        _flashes = std::make_unique<Flashes>();
        _flashes->renderer = _renderer;
        _flashes->index = _material;
        _flashes->home = _defaultColor;
    }
    Flashes& f = *_flashes;
    // Back carries the same duration and ease, so 0.1 gives 0.1 s there and 0.1 s back.
    f.there.Play(color, duration, [&f](const Color& to, float d) { return f.Make(to, d); }, Back{duration, ease});
    f.there.Current().SetEase(ease);
}

void DamagedImpactEffect::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    Subscribe(_damageReciever->Damaged, &DamagedImpactEffect::OnDamaged);
    InitMaterialsImpacts();
}

void DamagedImpactEffect::InitMaterialsImpacts() {
    _impactPlayers.clear();
    // Without a renderer there are no players, and hits flash nothing.
    if (!_renderer) return;
    for (size_t i = 0; i < _renderer->materials.size(); ++i) _impactPlayers.emplace_back(*_renderer, i);
}

void DamagedImpactEffect::OnDamaged(const DamageInfo&) { PlayImpact(); }

void DamagedImpactEffect::PlayImpact() {
    for (MaterialImpactPlayer& player : _impactPlayers) player.Play(_impactColor, _duration, _ease);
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
