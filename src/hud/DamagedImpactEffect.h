#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "combat/DamageInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RerunTween.h"
#include "platform/tween/Tween.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class MeshRenderer;

// A short flash of every material of a renderer when its holder is hit: to the impact colour
// and back to each material's own colour.
class DamagedImpactEffect : public Component {
public:
    // Flashes one material of the renderer. It holds the renderer and the material's place in
    // it, not the material itself, so that a renderer whose list grows never leaves it dangling.
    class MaterialImpactPlayer {
    public:
        MaterialImpactPlayer(MeshRenderer& renderer, size_t index);

        // Overlapping flashes run side by side; the last to finish leaves the default colour.
        void Play(const Color& color, float duration, Ease ease);
        const Color& DefaultColor() const { return _defaultColor; }

    private:
        // How a flash comes back.
        struct Back {
            float duration = 0;
            Ease ease = Ease::OutQuad;
            bool operator==(const Back&) const = default;
        };
        // The flashes of one material: to the impact colour and back to the default one.
        // Overlapping flashes run as one tween each way (a holder under fire is hit many times
        // a second); a flash still turns back when its own way there would have ended.
        struct Flashes {
            MeshRenderer* renderer = nullptr;
            size_t index = 0;
            Color home;
            RerunTween<Back> there{[this](Back& back) { GoBack(back); }};
            RerunTween<int> back;

            Color Get() const;
            void Set(const Color& c) const;
            Tween Make(const Color& to, float duration);
            void GoBack(const Back& how);
        };

        MeshRenderer* _renderer;
        size_t _material;
        Color _defaultColor;
        std::unique_ptr<Flashes> _flashes;  // from the first flash on; in place while the player moves
    };

    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    MeshRenderer* _renderer = nullptr;
    Color _impactColor = Color::White();
    float _duration = 0.1f;  // each half of the flash
    Ease _ease = Ease::OutQuad;

    void Reflect(FieldSet& f);
    void Awake() override;

    const std::vector<MaterialImpactPlayer>& ImpactPlayers() const { return _impactPlayers; }

private:
    void OnDamaged(const DamageInfo& info);
    void InitMaterialsImpacts();
    void PlayImpact();

    std::vector<MaterialImpactPlayer> _impactPlayers;
};

}  // namespace bulwark
