#pragma once

#include <cstdint>
#include <string_view>

#include "platform/core/Component.h"

namespace bulwark {

class Boots;
class BootsChanger;
class BootsCollection;
class FieldSet;

// Puts the stored boots back on before the first frame and stores the position of every pair
// put on afterwards. Nothing is stored until the player first chooses boots.
class BootsSaver : public Component {
public:
    static constexpr std::string_view LAST_PICKED_BOOTS_KEY = "last_picked_boots";

    BootsChanger* _bootsChanger = nullptr;
    BootsCollection* _bootsCollection = nullptr;

    void Reflect(FieldSet& f);
    void CheckFields(std::vector<FieldProblem>& problems) const override;
    void Start() override;

    // -1 (no boots) when nothing is stored; reading never writes.
    int32_t LastPickedBootsIndex() const;
    void SetLastPickedBootsIndex(int32_t index);
    // The boots at the stored position; null when none is stored or the position is not in
    // the collection.
    Boots* LastPickedBoots() const;

private:
    void LoadBoots();
    void SaveBoots(Boots* boots);
};

}  // namespace bulwark
