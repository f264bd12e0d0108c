#pragma once

#include <vector>

#include "combat/DamageInfo.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/ParticleSystem.h"

namespace bulwark {

class DamageReciever;
class FieldSet;
class Template;
class UIFloatTextPresenter;

// Shows every hit on its holder as a flying number: crits as "CRIT. n!" in the crit colour,
// other hits coloured by how far their random damage spread went.
class DamagePresenter : public Component {
public:
    // The holder is fetched from the same object on creation when the content leaves it empty.
    DamageReciever* _damageReciever = nullptr;
    UIFloatTextPresenter* _floatTextPresenter = nullptr;
    // Without a _floatTextPresenter: the numbers are made from this template under the holder
    // on its first hit and kept, so a crowd that is never hit carries none.
    const Template* _floatTextTemplate = nullptr;
    // Colour stops over the damage offset 0..1, in time order; empty: white.
    std::vector<ParticleColorKey> _damageOffsetGradient;
    Color _critColor = Color::Yellow();
    // Crits stand out by size too, for players who cannot tell the colours apart.
    float _critSizeScale = 1.5f;

    void Reflect(FieldSet& f);
    void Awake() override;

    Color OffsetColor(float offset) const;

private:
    void OnDamaged(const DamageInfo& info);
    UIFloatTextPresenter* Texts();

    bool textsMade_ = false;
};

}  // namespace bulwark
