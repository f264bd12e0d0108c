#include "shops/ArmorShopController.h"

#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ItemView.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "shops/ArmorPresenter.h"
#include "shops/ArmorsLoader.h"
#include "shops/ObjectRotator.h"

namespace bulwark {

void ArmorShopController::Awake() {
    ShopController::Awake();
    if (!_player || !_player->ArmorChanger() || !_armorsLoader) {
        Log::Error("ArmorShopController on '" + GetGameObject().Path() + "' needs a hero with a ArmorChanger and a _armorsLoader");
        return;
    }
    if (objectRotator) objectRotator->ChangeObjectToRotate(&_player->GetTransform());
    _armorChanger = _player->ArmorChanger();
    Subscribe(_armorsLoader->ArmorChose, [changer = _armorChanger, life = _armorChanger->Life()](Armor* item) {
        if (life.IsAlive()) changer->Change(item);
    });
}

void ArmorShopController::OnEnable() {
    if (!_armorsLoader) return;
    // The item shown follows what the hero has on now, not what was shown before.
    SetCurrent(nullptr);
    _weaponPresenters = _armorsLoader->Load();
    Armor* worn = Worn();
    for (ArmorPresenter* presenter : _weaponPresenters) {
        presenter->Clicked.Add(this, &ArmorShopController::Choose);
        if (worn && presenter->Armor() == worn) {
            SetCurrent(worn);
            if (pickedItemPresenter) pickedItemPresenter->Init(presenter->Loot());
            presenter->Pick();
        } else {
            presenter->Unpick();
        }
    }
    if (!CurrentArmor() && pickedItemPresenter) pickedItemPresenter->GetGameObject().SetActive(false);
}

void ArmorShopController::OnDisable() {
    for (ArmorPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive()) presenter->Clicked.Remove(this, &ArmorShopController::Choose);
}

void ArmorShopController::Enter() {
    if (canvas) canvas->SetActive(true);
    if (_player && _player->AnimationsController()) {
        _player->AnimationsController()->EnableShopLayer(true);
        _player->AnimationsController()->PlayArmorShop();
    }
    Entered.Raise();
}

// The item shown stays for the next visit.
void ArmorShopController::Exit() {
    if (canvas) canvas->SetActive(false);
    if (_player && _player->AnimationsController()) _player->AnimationsController()->DisableShopLayer(true);
    Exited.Raise();
}

void ArmorShopController::Choose(Armor* item) {
    SetCurrent(item);
    for (ArmorPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive() && presenter->Armor() == item && pickedItemPresenter && presenter->Loot())
            pickedItemPresenter->Init(presenter->Loot());
    ShowPickedArmor();
}

void ArmorShopController::Upgrade(Armor* item) {
    LootInfo* loot = nullptr;
    for (ArmorPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive() && presenter->Armor() == item) loot = presenter->Loot();
    if (!loot) return;
    // A locked item is only looked at: its levels are not for sale before it is unlocked.
    if (wallet && loot->IsUnlocked()) wallet->Purchase(*loot);
    Choose(item);
    UpdatePresentersInfo();
}

void ArmorShopController::UpgradeCurrentItem() { Upgrade(CurrentArmor()); }

void ArmorShopController::UpdatePresentersInfo() {
    for (ArmorPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive()) presenter->Print();
}

// The picked mark stays on the worn item: one only looked at is never marked as worn.
void ArmorShopController::ShowPickedArmor() {
    Armor* worn = Worn();
    for (ArmorPresenter* presenter : _weaponPresenters) {
        if (!presenter->IsAlive() || !presenter->_itemView) continue;
        if (worn && presenter->Armor() == worn)
            presenter->_itemView->Pick();
        else
            presenter->_itemView->Unpick();
    }
}

void ArmorShopController::SetCurrent(Armor* item) {
    _currentArmor = item;
    currentLife_ = item ? item->Life() : LifeWatch{};
}

Armor* ArmorShopController::Worn() const {
    return _player && _player->ArmorChanger() ? _player->ArmorChanger()->CurrentArmor() : nullptr;
}

void ArmorShopController::Reflect(FieldSet& f) {
    ShopController::Reflect(f);
    f.Field("_armorsLoader", _armorsLoader);
}

BULWARK_COMPONENT(ArmorShopController)
BULWARK_OPERATIONS(ArmorShopController, ops.Inherit(typeid(ShopController));)

}  // namespace bulwark
