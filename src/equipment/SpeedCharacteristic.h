#pragma once

#include <cstdint>

#include "equipment/CharacteristicPresenter.h"

namespace bulwark {

class LootInfo;
class Boots;
class BootsChanger;
class MoveHandler;

// The hero's speed in percent of normal: the worn boots' shown value (100 without boots),
// times the multiplier of a slowing or hastening effect, tinted while the effect lasts.
class SpeedCharacteristic : public CharacteristicPresenter {
public:
    void Awake() override;

    void ShowSpeed();

private:
    void OnBootsChanged(Boots* boots);
    void OnSpeedModified();
    // Follows the item of what is now worn or held.
    void Follow(LootInfo* item);
    int32_t BootsPercent() const;

    BootsChanger* _bootsChanger = nullptr;
    Boots* _currentBoots = nullptr;
    // Kept apart from the boots, which may be gone first when the scene ends.
    LootInfo* followedItem_ = nullptr;
    MoveHandler* _moveHandler = nullptr;
};

}  // namespace bulwark
