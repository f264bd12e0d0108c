#include "shops/BootsShopController.h"

#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/ItemView.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "shops/BootsPresenter.h"
#include "shops/BootsLoader.h"
#include "shops/ObjectRotator.h"

namespace bulwark {

void BootsShopController::Awake() {
    ShopController::Awake();
    if (!_player || !_player->BootsChanger() || !_bootsLoader) {
        Log::Error("BootsShopController on '" + GetGameObject().Path() + "' needs a hero with a BootsChanger and a _bootsLoader");
        return;
    }
    if (objectRotator) objectRotator->ChangeObjectToRotate(&_player->GetTransform());
    _bootsChanger = _player->BootsChanger();
    Subscribe(_bootsLoader->BootsChose, [changer = _bootsChanger, life = _bootsChanger->Life()](Boots* item) {
        if (life.IsAlive()) changer->Change(item);
    });
}

void BootsShopController::OnEnable() {
    if (!_bootsLoader) return;
    // The item shown follows what the hero has on now, not what was shown before.
    SetCurrent(nullptr);
    _bootsPresenters = _bootsLoader->Load();
    Boots* worn = Worn();
    for (BootsPresenter* presenter : _bootsPresenters) {
        presenter->Clicked.Add(this, &BootsShopController::Choose);
        if (worn && presenter->Boots() == worn) {
            SetCurrent(worn);
            if (pickedItemPresenter) pickedItemPresenter->Init(presenter->Loot());
            presenter->Pick();
        } else {
            presenter->Unpick();
        }
    }
    if (!CurrentBoots() && pickedItemPresenter) pickedItemPresenter->GetGameObject().SetActive(false);
}

void BootsShopController::OnDisable() {
    for (BootsPresenter* presenter : _bootsPresenters)
        if (presenter->IsAlive()) presenter->Clicked.Remove(this, &BootsShopController::Choose);
}

void BootsShopController::Enter() {
    if (canvas) canvas->SetActive(true);
    if (_player && _player->AnimationsController()) {
        _player->AnimationsController()->EnableShopLayer(true);
        _player->AnimationsController()->PlayBootsShop();
    }
    Entered.Raise();
}

// The item shown stays for the next visit.
void BootsShopController::Exit() {
    if (canvas) canvas->SetActive(false);
    if (_player && _player->AnimationsController()) _player->AnimationsController()->DisableShopLayer(true);
    Exited.Raise();
}

void BootsShopController::Choose(Boots* item) {
    SetCurrent(item);
    for (BootsPresenter* presenter : _bootsPresenters)
        if (presenter->IsAlive() && presenter->Boots() == item && pickedItemPresenter && presenter->Loot())
            pickedItemPresenter->Init(presenter->Loot());
    ShowPickedBoots();
}

void BootsShopController::Upgrade(Boots* item) {
    LootInfo* loot = nullptr;
    for (BootsPresenter* presenter : _bootsPresenters)
        if (presenter->IsAlive() && presenter->Boots() == item) loot = presenter->Loot();
    if (!loot) return;
    // A locked item is only looked at: its levels are not for sale before it is unlocked.
    if (wallet && loot->IsUnlocked()) wallet->Purchase(*loot);
    Choose(item);
    UpdatePresentersInfo();
}

void BootsShopController::UpgradeCurrentItem() { Upgrade(CurrentBoots()); }

void BootsShopController::UpdatePresentersInfo() {
    for (BootsPresenter* presenter : _bootsPresenters)
        if (presenter->IsAlive()) presenter->Print();
}

// The picked mark stays on the worn item: one only looked at is never marked as worn.
void BootsShopController::ShowPickedBoots() {
    Boots* worn = Worn();
    for (BootsPresenter* presenter : _bootsPresenters) {
        if (!presenter->IsAlive() || !presenter->_itemView) continue;
        if (worn && presenter->Boots() == worn)
            presenter->_itemView->Pick();
        else
            presenter->_itemView->Unpick();
    }
}

void BootsShopController::SetCurrent(Boots* item) {
    _currentBoots = item;
    currentLife_ = item ? item->Life() : LifeWatch{};
}

Boots* BootsShopController::Worn() const {
    return _player && _player->BootsChanger() ? _player->BootsChanger()->CurrentBoots() : nullptr;
}

void BootsShopController::Reflect(FieldSet& f) {
    ShopController::Reflect(f);
    f.Field("_bootsLoader", _bootsLoader);
}

BULWARK_COMPONENT(BootsShopController)
BULWARK_OPERATIONS(BootsShopController, ops.Inherit(typeid(ShopController));)

}  // namespace bulwark
