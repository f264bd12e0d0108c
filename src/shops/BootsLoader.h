#pragma once

#include <vector>

#include "shops/EquipmentLoader.h"

namespace bulwark {

class Boots;
class BootsPresenter;
class BootsCollection;
class FieldSet;
class LootInfo;

struct BootsLoaderTraits {
    using Item = Boots;
    using Collection = BootsCollection;
    using Presenter = BootsPresenter;
    static constexpr bool kByName = true;
    static constexpr const char* kLoader = "BootsLoader";
    static constexpr const char* kCollectionField = "_bootsCollection";
    static constexpr const char* kPrefabField = "_bootsPresenterPrefab";
    static constexpr const char* kPresenterClass = "BootsPresenter";
    static LootInfo* LootOf(const Boots* item);
    static const std::vector<Boots*>& Items(const BootsCollection& collection);
    static void SetItem(BootsPresenter& presenter, Boots* item);
};

// Builds the boots shop's grid: the unlocked items from the rarest to the most common, then
// the locked ones from the most common to the rarest. A touch on an entry asks for its item to
// be worn.
class BootsLoader : public EquipmentLoader<BootsLoaderTraits> {
public:
    Event<Boots*> BootsChose;

    BootsCollection* _bootsCollection = nullptr;  // the hero's own when not set
    const Template* _bootsPresenterPrefab = nullptr;

    void Reflect(FieldSet& f);

    void ChooseArmor(Boots* item) { Choose(item); }

protected:
    BootsCollection*& CollectionField() override { return _bootsCollection; }
    const Template* PresenterPrefab() const override { return _bootsPresenterPrefab; }
    Event<Boots*>& Chose() override { return BootsChose; }
};

}  // namespace bulwark
