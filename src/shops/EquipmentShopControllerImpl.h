/*
 * Turns touches on the grid into equipping, showing and buying. Awake links the loader's choice to
 * the hero's changer, so a chosen item is put on; OnEnable loads the entries and hooks their
 * clicks to Choose, which fills the panel. The panel's button arrives through the base class at
 * Upgrade, which buys and then runs Choose again. These steps share the entry list and the current
 * item with its life watch, while the worn item is asked of the hero anew each time.
 */
#pragma once

// Member definitions of EquipmentShopController; included by the concrete shops' sources.

#include <string>

#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "equipment/ItemView.h"
#include "equipment/PickedItemPresenter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "shops/EquipmentShopController.h"
#include "shops/ObjectRotator.h"

namespace bulwark {

template <class Traits>
void EquipmentShopController<Traits>::Awake() {
    // The base call comes before the setup check, so the panel's button is connected even when
    // that check fails.
    ShopController::Awake();
    Loader* loader = ItemsLoader();
    if (!_player || !Traits::ChangerOf(*_player) || !loader) {
        Log::Error(std::string(Traits::kShop) + " on '" + GetGameObject().Path() + "' needs a hero with a " +
                   Traits::kChanger + " and a " + Traits::kLoaderField);
        return;
    }
    if (objectRotator) objectRotator->ChangeObjectToRotate(&_player->GetTransform());
    changer_ = Traits::ChangerOf(*_player);
    // The handler holds the changer's life watch along with the pointer, so a choice made after
    // the changer is gone does nothing.
    Subscribe(Traits::Chose(*loader), [changer = changer_, life = changer_->Life()](Item* item) {
        if (life.IsAlive()) changer->Change(item);
    });
}

template <class Traits>
void EquipmentShopController<Traits>::OnEnable() {
    Loader* loader = ItemsLoader();
    if (!loader) return;
    // The item shown follows what the hero has on now, not what was shown before.
    SetCurrent(nullptr);
    presenters_ = loader->Load();
    Item* worn = Worn();
    for (Presenter* presenter : presenters_) {
        presenter->Clicked.Add(this, &EquipmentShopController::Choose);
        // Without the test for null, an entry that has no item would match a hero who wears
        // nothing.
        if (worn && Traits::ItemOf(*presenter) == worn) {
            SetCurrent(worn);
            if (pickedItemPresenter) pickedItemPresenter->Init(presenter->Loot());
            presenter->Pick();
        } else {
            presenter->Unpick();
        }
    }
    if (!Current() && pickedItemPresenter) pickedItemPresenter->GetGameObject().SetActive(false);
}

template <class Traits>
void EquipmentShopController<Traits>::OnDisable() {
    // Undoes the Add of OnEnable, so an entry kept over to the next visit does not call Choose
    // twice.
    for (Presenter* presenter : presenters_)
        if (presenter->IsAlive()) presenter->Clicked.Remove(this, &EquipmentShopController::Choose);
}

template <class Traits>
void EquipmentShopController<Traits>::Enter() {
    if (canvas) canvas->SetActive(true);
    if (_player && _player->AnimationsController()) {
        _player->AnimationsController()->EnableShopLayer(true);
        Traits::PlayShop(*_player->AnimationsController());
    }
    // Raised last, so listeners find the canvas already active.
    Entered.Raise();
}

// The item shown stays for the next visit.
template <class Traits>
void EquipmentShopController<Traits>::Exit() {
    if (canvas) canvas->SetActive(false);
    if (_player && _player->AnimationsController()) _player->AnimationsController()->DisableShopLayer(true);
    Exited.Raise();
}

// Only shows the item; nothing is put on here, which lets Upgrade reuse it without changing what
// the hero wears.
template <class Traits>
void EquipmentShopController<Traits>::Choose(Item* item) {
    SetCurrent(item);
    for (Presenter* presenter : presenters_)
        if (presenter->IsAlive() && Traits::ItemOf(*presenter) == item && pickedItemPresenter && presenter->Loot())
            pickedItemPresenter->Init(presenter->Loot());
    ShowPicked();
}

template <class Traits>
void EquipmentShopController<Traits>::Upgrade(Item* item) {
    // An item without a live entry or a loot record leaves this null, and then nothing is bought
    // or redrawn.
    LootInfo* loot = nullptr;
    for (Presenter* presenter : presenters_)
        if (presenter->IsAlive() && Traits::ItemOf(*presenter) == item) loot = presenter->Loot();
    if (!loot) return;
    // A locked item is only looked at: its levels are not for sale before it is unlocked.
    if (wallet && loot->IsUnlocked()) wallet->Purchase(*loot);
    Choose(item);
    UpdatePresentersInfo();
}

template <class Traits>
void EquipmentShopController<Traits>::UpdatePresentersInfo() {
    for (Presenter* presenter : presenters_)
        if (presenter->IsAlive()) presenter->Print();
}

// The picked mark stays on the worn item: one only looked at is never marked as worn.
template <class Traits>
void EquipmentShopController<Traits>::ShowPicked() {
    Item* worn = Worn();
    for (Presenter* presenter : presenters_) {
        if (!presenter->IsAlive() || !presenter->_itemView) continue;
        if (worn && Traits::ItemOf(*presenter) == worn)
            presenter->_itemView->Pick();
        else
            presenter->_itemView->Unpick();
    }
}

template <class Traits>
void EquipmentShopController<Traits>::SetCurrent(Item* item) {
    // Pointer and watch are replaced together, since Current() returns the pointer only while the
    // watch is alive.
    current_ = item;
    currentLife_ = item ? item->Life() : LifeWatch{};
}

template <class Traits>
typename Traits::Item* EquipmentShopController<Traits>::Worn() const {
    Changer* changer = _player ? Traits::ChangerOf(*_player) : nullptr;
    return changer ? Traits::WornBy(*changer) : nullptr;
}

}  // namespace bulwark
