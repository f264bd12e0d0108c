#pragma once

#include <string_view>
#include <vector>

#include "equipment/EquipmentSaver.h"

namespace bulwark {

class Boots;
class BootsChanger;
class BootsCollection;
class FieldSet;

struct BootsSaverTraits {
    using Item = Boots;
    using Changer = BootsChanger;
    using Collection = BootsCollection;
    static constexpr std::string_view kKey = "last_picked_boots";
    static constexpr const char* kSaver = "BootsSaver";
    static constexpr const char* kChangerField = "_bootsChanger";
    static constexpr const char* kChangerClass = "BootsChanger";
    static constexpr const char* kCollectionField = "_bootsCollection";
    static constexpr const char* kCollectionClass = "BootsCollection";
    static constexpr const char* kNeeds = "needs a _bootsChanger and a _bootsCollection";
    static constexpr const char* kNoun = "boots";
    static constexpr const char* kPlural = "boots";
    static constexpr const char* kIs = "are";
    static const std::vector<Boots*>& Items(const BootsCollection& collection);
};

// Puts the stored boots back on before the first frame and stores the position of every pair
// put on afterwards. Nothing is stored until the player first chooses boots.
class BootsSaver : public EquipmentSaver<BootsSaverTraits> {
public:
    static constexpr std::string_view LAST_PICKED_BOOTS_KEY = BootsSaverTraits::kKey;

    BootsChanger* _bootsChanger = nullptr;
    BootsCollection* _bootsCollection = nullptr;

    void Reflect(FieldSet& f);

    // -1 (no boots) when nothing is stored; reading never writes.
    int32_t LastPickedBootsIndex() const { return LastPickedIndex(); }
    void SetLastPickedBootsIndex(int32_t index) { SetLastPickedIndex(index); }
    // The boots at the stored position; null when none is stored or the position is not in
    // the collection.
    Boots* LastPickedBoots() const { return LastPicked(); }

protected:
    BootsChanger* ItemChanger() const override { return _bootsChanger; }
    BootsCollection* ItemCollection() const override { return _bootsCollection; }
};

}  // namespace bulwark
