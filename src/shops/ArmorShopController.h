#pragma once

#include "shops/EquipmentShopController.h"

namespace bulwark {

class Armor;
class ArmorChanger;
class ArmorPresenter;
class ArmorsLoader;
class FieldSet;
class PlayerAnimationsController;
class PlayerController;
template <class... Args>
class Event;

struct ArmorShopTraits {
    using Item = Armor;
    using Changer = ArmorChanger;
    using Presenter = ArmorPresenter;
    using Loader = ArmorsLoader;
    static constexpr const char* kShop = "ArmorShopController";
    static constexpr const char* kChanger = "ArmorChanger";
    static constexpr const char* kLoaderField = "_armorsLoader";
    static Changer* ChangerOf(PlayerController& player);
    static Item* WornBy(Changer& changer);
    static Item* ItemOf(Presenter& presenter);
    static Event<Item*>& Chose(Loader& loader);
    static void PlayShop(PlayerAnimationsController& animations);
};

// The armor shop: a grid of every armor item of the hero, the worn one marked and shown in the
// panel; a touch on an unlocked entry puts it on at once, the panel's button buys its next level.
class ArmorShopController : public EquipmentShopController<ArmorShopTraits> {
public:
    ArmorsLoader* _armorsLoader = nullptr;

    void Reflect(FieldSet& f);

    Armor* CurrentArmor() const { return Current(); }

protected:
    ArmorsLoader* ItemsLoader() const override { return _armorsLoader; }
};

}  // namespace bulwark
