#include "equipment/Armor.h"

#include "combat/DamageReciever.h"
#include "economy/LootInfo.h"
#include "equipment/ArmorInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void Armor::Reflect(FieldSet& f) {
    f.Field("armorInfo", armorInfo);
    f.Field("_damageReciever", _damageReciever);
}

void Armor::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!armorInfo) problems.push_back({"armorInfo", "expected the armor's ArmorInfo, got null"});
    if (!_damageReciever) problems.push_back({"_damageReciever", "expected the hero's DamageReciever, got null"});
}

// Never taken out: the item (a data asset) skips listeners whose component is gone.
void Armor::Awake() {
    if (armorInfo && armorInfo->LootInfo()) armorInfo->LootInfo()->Upgraded.Add(this, &Armor::OnItemUpgraded);
}

bool Armor::IsUnlocked() const { return armorInfo && armorInfo->IsUnlocked(); }

// An armor taken off stays subscribed; its upgrades must not reset the health the worn one gives.
void Armor::OnItemUpgraded() {
    if (GetGameObject().ActiveSelf()) Equip();
}

void Armor::Equip() {
    if (!_damageReciever || !armorInfo) {
        Log::Error("Armor on " + GetGameObject().Path() + " needs an armorInfo and a _damageReciever");
        return;
    }
    _damageReciever->ChangeHealth(armorInfo->IncreaseHealth());
}

void Armor::Remove() {
    if (_damageReciever) _damageReciever->ChangeHealth(_damageReciever->DefaultHealth());
}

BULWARK_COMPONENT(Armor)

}  // namespace bulwark
