/*
 * Lists what a weapon, armor or boots shop offers, each entry with its loot info and whether the
 * hero has that piece equipped. One list is built from the shop's live presenters and carries
 * their game objects; the other comes from the collections on the hero and has no object to point
 * to. Both find the kind of shop by trying casts in turn, and a shop of another kind gives an
 * empty list.
 */
#include "app/ShopEntries.h"

#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorCollection.h"
#include "equipment/ArmorInfo.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsCollection.h"
#include "equipment/BootsInfo.h"
#include "platform/core/GameObject.h"
#include "player/PlayerController.h"
#include "shops/ArmorPresenter.h"
#include "shops/ArmorShopController.h"
#include "shops/BootsPresenter.h"
#include "shops/BootsShopController.h"
#include "shops/ShopController.h"
#include "shops/WeaponPresenter.h"
#include "shops/WeaponShopController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"
#include "weapons/WeaponsCollection.h"

namespace bulwark {
namespace {

// Null when there is no hero, no changer or no current weapon. Equipped pieces are recognised by
// comparing pointers, so the same instance must be meant, not an equal one.
const Weapon* Held(const PlayerController* hero) {
    return hero && hero->WeaponChanger() ? hero->WeaponChanger()->CurrentWeapon() : nullptr;
}
const Armor* WornArmor(const PlayerController* hero) {
    return hero && hero->ArmorChanger() ? hero->ArmorChanger()->CurrentArmor() : nullptr;
}
const Boots* WornBoots(const PlayerController* hero) {
    return hero && hero->BootsChanger() ? hero->BootsChanger()->CurrentBoots() : nullptr;
}

}  // namespace

std::vector<ShopEntry> ShopEntries::Of(ShopController& shop) {
    std::vector<ShopEntry> out;
    const PlayerController* hero = shop._player;
    if (auto* weapons = dynamic_cast<WeaponShopController*>(&shop)) {
        // Presenters that are no longer alive are passed over, so the list can be shorter than the
        // shop's own and positions in the two need not match.
        for (WeaponPresenter* p : weapons->Presenters())
            if (p->IsAlive()) out.push_back({&p->GetGameObject(), p->LootInfo(), p->Weapon() == Held(hero)});
    } else if (auto* armors = dynamic_cast<ArmorShopController*>(&shop)) {
        for (ArmorPresenter* p : armors->Presenters())
            if (p->IsAlive()) out.push_back({&p->GetGameObject(), p->Loot(), p->Armor() == WornArmor(hero)});
    } else if (auto* boots = dynamic_cast<BootsShopController*>(&shop)) {
        for (BootsPresenter* p : boots->Presenters())
            if (p->IsAlive()) out.push_back({&p->GetGameObject(), p->Loot(), p->Boots() == WornBoots(hero)});
    }
    return out;
}

std::vector<ShopEntry> ShopEntries::Items(ShopController& shop) {
    std::vector<ShopEntry> out;
    const PlayerController* hero = shop._player;
    // The collections are components of the hero, so without one there is nothing to list.
    if (!hero) return out;
    if (dynamic_cast<WeaponShopController*>(&shop)) {
        // A hero without this collection gives an empty list. Null slots and pieces without info
        // are left out, and as a listed piece is never null, no entry is marked as equipped when
        // the hero holds nothing.
        if (auto* c = hero->GetComponent<WeaponsCollection>())
            for (Weapon* w : c->Weapons())
                if (w && w->WeaponInfo()) out.push_back({nullptr, w->WeaponInfo()->LootInfo(), w == Held(hero)});
    } else if (dynamic_cast<ArmorShopController*>(&shop)) {
        if (auto* c = hero->GetComponent<ArmorCollection>())
            for (Armor* a : c->Armors())
                if (a && a->ArmorInfo()) out.push_back({nullptr, a->ArmorInfo()->LootInfo(), a == WornArmor(hero)});
    } else if (dynamic_cast<BootsShopController*>(&shop)) {
        if (auto* c = hero->GetComponent<BootsCollection>())
            for (Boots* b : c->Bootses())
                if (b && b->BootsInfo()) out.push_back({nullptr, b->BootsInfo()->LootInfo(), b == WornBoots(hero)});
    }
    return out;
}

}  // namespace bulwark
