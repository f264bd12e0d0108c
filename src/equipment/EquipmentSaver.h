#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

// Puts the stored item of one kind of worn equipment (armor, boots) back on before the first
// frame and stores the position of every item of that kind put on afterwards. Nothing is
// stored until the player first chooses one. `Traits` names the kind:
//   Item, Changer, Collection            the item class, the hero's changer and collection of it
//   kKey                                 the preference key of the stored position
//   Items(const Collection&)             the collection's items in order
//   kSaver, kChangerField, kChangerClass, kCollectionField, kCollectionClass, kNeeds,
//   kNoun, kPlural, kIs                  the words of its setup errors and load warnings
// The member definitions live in equipment/EquipmentSaverImpl.h, included by the concrete
// savers' sources only.
template <class Traits>
class EquipmentSaver : public Component {
public:
    using Item = typename Traits::Item;
    using Changer = typename Traits::Changer;
    using Collection = typename Traits::Collection;

    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Start() override;

protected:
    // The concrete saver's content fields.
    virtual Changer* ItemChanger() const = 0;
    virtual Collection* ItemCollection() const = 0;

    // -1 (none worn) when nothing is stored; reading never writes.
    int32_t LastPickedIndex() const;
    void SetLastPickedIndex(int32_t index);
    // The item at the stored position; null when none is stored or the position is not in the
    // collection.
    Item* LastPicked() const;

private:
    void Load();
    void Save(Item* item);
};

}  // namespace bulwark
