/*
 * Turns purchase and equipment events of a level's shops into short text reports for a callback.
 * Attach finds the shops through their blend controllers, then subscribes to the hero's item
 * records and to the changer that matches each shop's kind. All those subscriptions hang on one
 * life token, which is killed and replaced on every Attach and killed again on destruction.
 */
#include "app/ShopPurchaseWatch.h"

#include <vector>

#include "app/ShopEntries.h"
#include "economy/LootInfo.h"
#include "equipment/Armor.h"
#include "equipment/ArmorChanger.h"
#include "equipment/ArmorInfo.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "player/PlayerController.h"
#include "shops/ArmorShopController.h"
#include "shops/BootsShopController.h"
#include "shops/ShopBlendController.h"
#include "shops/WeaponShopController.h"
#include "weapons/Weapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {
namespace {

std::string NameOf(const LootInfo* loot) { return loot ? loot->Name() : std::string("?"); }

// The life test comes first, so a shop that has gone is not dereferenced when a changer still
// fires.
bool Open(const ShopController* shop, const LifeWatch& life) { return life.IsAlive() && shop->IsOpen(); }

}  // namespace

ShopPurchaseWatch::~ShopPurchaseWatch() {
    if (token_) token_->Kill();
}

void ShopPurchaseWatch::Attach(Scene& scene, Report report) {
    if (token_) token_->Kill();
    // The new token has to exist before the Add calls below, since Life() gives an empty watch
    // without one.
    token_ = std::make_unique<LifeToken>();
    std::vector<ShopBlendController*> blends;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        for (ShopBlendController* b : scene.Root(i).GetComponentsInChildren<ShopBlendController>(true)) blends.push_back(b);
    for (ShopBlendController* blend : blends) {
        ShopController* shop = blend->_shop;
        if (!shop || !shop->_player) continue;
        const LifeWatch shopLife = shop->Life();
        // The lambda captures the record pointer and not `item`, which refers into a temporary
        // vector that ends with this loop.
        for (const ShopEntry& item : ShopEntries::Items(*shop))
            if (LootInfo* loot = item.loot)
                loot->Upgraded.Add(this, [report, loot] { report("upgrade:" + NameOf(loot)); });
        PlayerController* hero = shop->_player;
        // A changer is followed for the shop of its own kind, so a new weapon is not also reported
        // by the boots shop.
        if (dynamic_cast<WeaponShopController*>(shop) && hero->WeaponChanger())
            hero->WeaponChanger()->Changed.Add(this, [report, shop, shopLife](Weapon* const& w) {
                if (Open(shop, shopLife) && w->WeaponInfo()) report("wear:" + NameOf(w->WeaponInfo()->LootInfo()));
            });
        if (dynamic_cast<ArmorShopController*>(shop) && hero->ArmorChanger())
            hero->ArmorChanger()->Changed.Add(this, [report, shop, shopLife](Armor* const& a) {
                if (Open(shop, shopLife) && a->ArmorInfo()) report("wear:" + NameOf(a->ArmorInfo()->LootInfo()));
            });
        if (dynamic_cast<BootsShopController*>(shop) && hero->BootsChanger())
            hero->BootsChanger()->Changed.Add(this, [report, shop, shopLife](Boots* const& b) {
                if (Open(shop, shopLife) && b->BootsInfo()) report("wear:" + NameOf(b->BootsInfo()->LootInfo()));
            });
    }
}

}  // namespace bulwark
