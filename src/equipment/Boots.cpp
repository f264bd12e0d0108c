#include "equipment/Boots.h"

#include "economy/LootInfo.h"
#include "enemies/MoveHandler.h"
#include "equipment/BootsInfo.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void Boots::Reflect(FieldSet& f) {
    f.Field("_moveHandler", _moveHandler);
    f.Field("_bootsInfo", _bootsInfo);
}

void Boots::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!_moveHandler) problems.push_back({"_moveHandler", "expected the hero's MoveHandler, got null"});
    if (!_bootsInfo) problems.push_back({"_bootsInfo", "expected the boots' BootsInfo, got null"});
}

// Never taken out: the item (a data asset) skips listeners whose component is gone.
void Boots::Awake() {
    if (_bootsInfo && _bootsInfo->LootInfo()) _bootsInfo->LootInfo()->Upgraded.Add(this, &Boots::OnItemUpgraded);
}

bool Boots::IsUnlocked() const { return _bootsInfo && _bootsInfo->IsUnlocked(); }

// Boots taken off stay subscribed; their upgrades must not change the speed the worn ones give.
void Boots::OnItemUpgraded() {
    if (GetGameObject().ActiveSelf()) Equip();
}

void Boots::Equip() {
    if (!_moveHandler || !_bootsInfo) {
        Log::Error("Boots on " + GetGameObject().Path() + " need a _moveHandler and a _bootsInfo");
        return;
    }
    _moveHandler->ChangeSpeed(_bootsInfo->IncreaseSpeed());
}

void Boots::Remove() {
    if (_moveHandler) _moveHandler->ChangeSpeed(_moveHandler->DefaultSpeed());
}

BULWARK_COMPONENT(Boots)

}  // namespace bulwark
