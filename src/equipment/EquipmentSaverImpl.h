/*
 * Remembers the worn item as its index in a collection, held as one PlayerPrefs integer, and puts
 * that item back on at start. Traits supplies the item types, the key and the message words, so
 * each saver shares this logic. Start loads first and then listens to the changer, whose Changed
 * event leads to Save. Because the index is a position, reordering the collection changes which
 * item a stored value means.
 */
#pragma once

// Member definitions of EquipmentSaver; included by the concrete savers' sources.

#include <string>

#include "equipment/EquipmentSaver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace bulwark {

template <class Traits>
void EquipmentSaver<Traits>::CheckFields(std::vector<FieldProblem>& problems) const {
    if (!ItemChanger())
        problems.push_back({Traits::kChangerField, std::string("expected the hero's ") + Traits::kChangerClass + ", got null"});
    if (!ItemCollection())
        problems.push_back({Traits::kCollectionField, std::string("expected the hero's ") + Traits::kCollectionClass + ", got null"});
}

template <class Traits>
void EquipmentSaver<Traits>::Start() {
    Changer* changer = ItemChanger();
    // Load and Save dereference the collection without a check of their own, so neither may run
    // until this test has passed.
    if (!changer || !ItemCollection()) {
        Log::Error(std::string(Traits::kSaver) + " on " + GetGameObject().Path() + " " + Traits::kNeeds);
        return;
    }
    Load();
    // Subscribed after the load, so putting the stored item back on does not store it again.
    changer->Changed.Add(this, &EquipmentSaver::Save);
}

template <class Traits>
int32_t EquipmentSaver<Traits>::LastPickedIndex() const {
    // -1 stands for "nothing stored", which keeps it apart from index 0, the first item.
    return PlayerPrefs::HasKey(Traits::kKey) ? PlayerPrefs::GetInt(Traits::kKey) : -1;
}

template <class Traits>
void EquipmentSaver<Traits>::SetLastPickedIndex(int32_t index) { PlayerPrefs::SetInt(Traits::kKey, index); }

template <class Traits>
typename Traits::Item* EquipmentSaver<Traits>::LastPicked() const {
    const int32_t index = LastPickedIndex();
    Collection* collection = ItemCollection();
    // Negatives must be turned away before the cast to size_t below, which would make them huge.
    if (!collection || index < 0) return nullptr;
    const auto& items = Traits::Items(*collection);
    // With 3 items, a stored 2 gives the last one and a stored 3 gives null.
    return static_cast<size_t>(index) < items.size() ? items[static_cast<size_t>(index)] : nullptr;
}

template <class Traits>
void EquipmentSaver<Traits>::Load() {
    const int32_t index = LastPickedIndex();
    if (index < 0) return;
    Item* item = LastPicked();
    const std::string stored = std::string("Stored ") + Traits::kNoun + " " + std::to_string(index) + " ";
    // A shortened collection or a damaged store: the stored value stays until an item is chosen
    // here.
    if (!item) {
        const Collection& collection = *ItemCollection();
        Log::Warning(stored + Traits::kIs + " not in " + collection.GetGameObject().Path() + " of " +
                     std::to_string(Traits::Items(collection).size()) + " " + Traits::kPlural +
                     "; the hero wears none");
        return;
    }
    // The stored index is kept here too, so the item is worn at a later start once it is unlocked.
    if (!item->IsUnlocked()) {
        Log::Warning(stored + "(" + item->GetGameObject().Name() + ") " + Traits::kIs + " locked; the hero wears none");
        return;
    }
    ItemChanger()->Change(item);
}

template <class Traits>
void EquipmentSaver<Traits>::Save(Item* item) {
    const auto& items = Traits::Items(*ItemCollection());
    for (size_t i = 0; i < items.size(); ++i) {
        // Items are matched by address, and the lowest index wins if one is listed twice.
        if (items[i] == item) {
            SetLastPickedIndex(static_cast<int32_t>(i));
            return;
        }
    }
    SetLastPickedIndex(0);
}

}  // namespace bulwark
