#pragma once

#include "shops/EquipmentShopController.h"

namespace bulwark {

class Boots;
class BootsChanger;
class BootsPresenter;
class BootsLoader;
class FieldSet;
class PlayerAnimationsController;
class PlayerController;
template <class... Args>
class Event;

struct BootsShopTraits {
    using Item = Boots;
    using Changer = BootsChanger;
    using Presenter = BootsPresenter;
    using Loader = BootsLoader;
    static constexpr const char* kShop = "BootsShopController";
    static constexpr const char* kChanger = "BootsChanger";
    static constexpr const char* kLoaderField = "_bootsLoader";
    static Changer* ChangerOf(PlayerController& player);
    static Item* WornBy(Changer& changer);
    static Item* ItemOf(Presenter& presenter);
    static Event<Item*>& Chose(Loader& loader);
    static void PlayShop(PlayerAnimationsController& animations);
};

// The boots shop: a grid of every boots item of the hero, the worn one marked and shown in the
// panel; a touch on an unlocked entry puts it on at once, the panel's button buys its next level.
class BootsShopController : public EquipmentShopController<BootsShopTraits> {
public:
    BootsLoader* _bootsLoader = nullptr;

    void Reflect(FieldSet& f);

    Boots* CurrentBoots() const { return Current(); }

protected:
    BootsLoader* ItemsLoader() const override { return _bootsLoader; }
};

}  // namespace bulwark
