/*
 * Prints each hit reported by a damage receiver as floating text. Awake finds the receiver and
 * subscribes; OnDamaged obtains the text presenter through Texts, then picks the wording, colour
 * and size. For ordinary hits OffsetColor turns the damage offset into a colour.
 */
#include "hud/DamagePresenter.h"

#include <string>

#include "combat/DamageReciever.h"
#include "hud/UIFloatTextPresenter.h"
#include "platform/content/Reflection.h"
#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/MakeFromTemplate.h"

namespace bulwark {

void DamagePresenter::Awake() {
    if (!_damageReciever) _damageReciever = GetComponent<DamageReciever>();
    BULWARK_GUARD(_damageReciever, "has no DamageReciever");
    Subscribe(_damageReciever->Damaged, &DamagePresenter::OnDamaged);
}

// Offsets outside the stops take the colour of the nearest end. The search ends at the first stop
// at or past the offset, so it relies on the stops being in time order.
Color DamagePresenter::OffsetColor(float offset) const {
    const auto& keys = _damageOffsetGradient;
    if (keys.empty()) return Color::White();
    if (offset <= keys.front().time) return keys.front().color;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (offset <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            // With stops at 0, 0.5 and 1, an offset of 0.75 ends at the third: span 0.5, t 0.5,
            // halfway between the last two colours. A span that is not positive takes the later
            // colour instead of dividing.
            const float t = span > 0 ? (offset - keys[i - 1].time) / span : 1.0f;
            return Color::Lerp(keys[i - 1].color, keys[i].color, t);
        }
    }
    return keys.back().color;
}

UIFloatTextPresenter* DamagePresenter::Texts() {
    return MakeOnFirstNeed(*this, _floatTextPresenter, _floatTextTemplate, textsMade_, &GetGameObject(),
                           "has a float text template without a UIFloatTextPresenter");
}

void DamagePresenter::OnDamaged(const DamageInfo& info) {
    UIFloatTextPresenter* texts = Texts();
    // Without a presenter the hit simply goes unshown.
    if (!texts) return;
    const std::string damage = std::to_string(info.Damage());
    // Crits ignore the damage offset: their colour is fixed, and only they pass a size scale.
    if (info.IsCrit()) {
        texts->Print("CRIT. " + damage + "!", _critColor, _critSizeScale);
    } else {
        texts->Print(damage, OffsetColor(info.DamageOffset()));
    }
}

void DamagePresenter::Reflect(FieldSet& f) {
    f.Field("_damageReciever", _damageReciever);
    f.Field("_floatTextPresenter", _floatTextPresenter);
    f.Field("_floatTextTemplate", _floatTextTemplate);
    f.Field("_damageOffsetGradient", _damageOffsetGradient);
    f.Field("_critColor", _critColor);
    f.Field("_critSizeScale", _critSizeScale, FieldRange::AtLeast(0));
}

BULWARK_COMPONENT(DamagePresenter)

}  // namespace bulwark
