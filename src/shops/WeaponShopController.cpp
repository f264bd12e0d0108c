/*
 * Drives the weapon shop from the entries its loader builds. Each enabling loads fresh entries,
 * listens to their clicks and marks the weapon the hero holds. A click has two listeners: the
 * loader, added first inside Load, raises WeaponChose for an unlocked weapon, which changes the
 * hero's weapon; Choose then refreshes panel, marks and pose. Choose reads the held weapon back
 * from the changer, so it depends on the loader's listener having run before it. The current
 * weapon is the one being looked at and may differ from the held one.
 */
#include "shops/WeaponShopController.h"

#include "economy/LootInfo.h"
#include "economy/WalletSO.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "player/PlayerAnimationsController.h"
#include "player/PlayerController.h"
#include "shops/ObjectRotator.h"
#include "equipment/PickedItemPresenter.h"
#include "shops/WeaponPresenter.h"
#include "shops/WeaponsLoader.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {
namespace {

// Null at any link of the chain gives null, so callers need a single check.
LootInfo* LootOf(const Weapon* weapon) {
    const WeaponInfo* info = weapon ? weapon->WeaponInfo() : nullptr;
    return info ? info->LootInfo() : nullptr;
}

}  // namespace

void WeaponShopController::Awake() {
    ShopController::Awake();
    if (!_player || !_player->WeaponChanger() || !_weaponsLoader) {
        Log::Error("WeaponShopController on '" + GetGameObject().Path() + "' needs a hero with a WeaponChanger and a _weaponsLoader");
        return;
    }
    // The callback outlives this call and holds the changer by plain pointer, so the LifeWatch
    // taken with it decides whether that pointer may still be used.
    Subscribe(_weaponsLoader->WeaponChose, [changer = _player->WeaponChanger(), life = _player->WeaponChanger()->Life()](
                                               Weapon* weapon) {
        if (life.IsAlive()) changer->Change(weapon);
    });
    if (objectRotator) objectRotator->ChangeObjectToRotate(&_player->GetTransform());
}

void WeaponShopController::OnEnable() {
    if (!_weaponsLoader) return;
    // The item shown follows what the hero has on now, not what was shown before.
    SetCurrent(nullptr);
    _weaponPresenters = _weaponsLoader->Load();
    Weapon* held = HeldWeapon();
    for (WeaponPresenter* presenter : _weaponPresenters) {
        presenter->Clicked.Add(this, &WeaponShopController::Choose);
        // Testing held first keeps an empty-handed hero from matching an entry that has no weapon.
        if (held && presenter->Weapon() == held) {
            SetCurrent(held);
            if (pickedItemPresenter) pickedItemPresenter->Init(presenter->LootInfo());
            presenter->Pick();
        } else {
            presenter->Unpick();
        }
    }
    // No entry matched the held weapon, so the panel is hidden rather than left showing an earlier
    // item.
    if (!CurrentWeapon() && pickedItemPresenter) pickedItemPresenter->GetGameObject().SetActive(false);
}

void WeaponShopController::OnDisable() {
    // Entries can be destroyed before the shop is disabled, so each is asked whether it is alive
    // before its event is touched.
    for (WeaponPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive()) presenter->Clicked.Remove(this, &WeaponShopController::Choose);
}

void WeaponShopController::Enter() {
    if (canvas) canvas->SetActive(true);
    PlayActualShopAnimation(true);
    Entered.Raise();
}

void WeaponShopController::Exit() {
    if (canvas) canvas->SetActive(false);
    // With nothing current, a late press of the upgrade button ends at the missing loot info in
    // Upgrade.
    SetCurrent(nullptr);
    if (_player && _player->AnimationsController()) _player->AnimationsController()->DisableShopLayer(true);
    Exited.Raise();
}

void WeaponShopController::Choose(Weapon* weapon) {
    SetCurrent(weapon);
    // A weapon without loot info leaves the panel on its previous item.
    if (pickedItemPresenter && LootOf(weapon)) pickedItemPresenter->Init(LootOf(weapon));
    ShowPickedWeapon();
    PlayActualShopAnimation(false);
}

// Calls Choose directly instead of raising an entry's click, so WeaponChose stays silent and the
// hero's weapon is not changed. The refresh and Upgraded follow whether or not the wallet bought
// anything.
void WeaponShopController::Upgrade(Weapon* weapon) {
    LootInfo* loot = LootOf(weapon);
    if (!loot) return;
    // A locked weapon is only looked at: its levels are not for sale before it is unlocked.
    if (wallet && loot->IsUnlocked()) wallet->Purchase(*loot);
    Choose(weapon);
    UpdatePresentersInfo();
    Upgraded.Raise();
}

void WeaponShopController::UpgradeCurrentItem() { Upgrade(CurrentWeapon()); }

void WeaponShopController::UpdatePresentersInfo() {
    for (WeaponPresenter* presenter : _weaponPresenters)
        if (presenter->IsAlive()) presenter->Print();
}

// The picked mark stays on the weapon in the hero's hands: a locked weapon that is only being
// looked at is never marked as worn.
void WeaponShopController::ShowPickedWeapon() {
    Weapon* worn = HeldWeapon();
    for (WeaponPresenter* presenter : _weaponPresenters) {
        if (!presenter->IsAlive()) continue;
        if (presenter->Weapon() == worn)
            presenter->Pick();
        else
            presenter->Unpick();
    }
}

void WeaponShopController::PlayActualShopAnimation(bool smooth) {
    if (!_player || !_player->AnimationsController()) return;
    Weapon* weapon = CurrentWeapon();
    // A locked weapon does not set the pose: a hero holding a RangeLight weapon who looks at a
    // locked RangeHeavy one keeps the bow pose.
    if (!weapon || !LootOf(weapon) || !LootOf(weapon)->IsUnlocked()) weapon = HeldWeapon();
    const WeaponInfo* info = weapon ? weapon->WeaponInfo() : nullptr;
    PlayerAnimationsController& animations = *_player->AnimationsController();
    animations.EnableShopLayer(smooth);
    // No weapon or no info falls back to MeleeLight, which ends in the sword pose like every type
    // but the two ranged ones.
    const WeaponType type = info ? info->Type() : WeaponType::MeleeLight;
    if (type == WeaponType::RangeHeavy)
        animations.PlayCrossBowShop();
    else if (type == WeaponType::RangeLight)
        animations.PlayBowShop();
    else
        animations.PlaySwordShop();
}

// CurrentWeapon hands out the pointer only while the watch is alive, so both must change together:
// set the current weapon through here.
void WeaponShopController::SetCurrent(Weapon* weapon) {
    _currentWeapon = weapon;
    currentLife_ = weapon ? weapon->Life() : LifeWatch{};
}

Weapon* WeaponShopController::HeldWeapon() const {
    return _player && _player->WeaponChanger() ? _player->WeaponChanger()->CurrentWeapon() : nullptr;
}

void WeaponShopController::Reflect(FieldSet& f) {
    ShopController::Reflect(f);
    f.Field("_weaponsLoader", _weaponsLoader);
}

BULWARK_COMPONENT(WeaponShopController)
BULWARK_OPERATIONS(WeaponShopController, ops.Inherit(typeid(ShopController));)

}  // namespace bulwark
