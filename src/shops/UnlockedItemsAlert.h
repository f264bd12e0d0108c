#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;
class Image;
class LootInfo;
class ParticleSystem;
class Routine;
class ShopController;

// Lights a shop's mark when the number of its unlocked items differs from the number when the
// player last entered that shop; entering the shop puts the mark out. The check runs half a
// second (real time) after the level starts and after each wave ends.
class UnlockedItemsAlert : public Component {
public:
    int32_t _shopID = 0;
    ShopController* _shop = nullptr;
    Image* _alertImage = nullptr;
    ParticleSystem* _effect = nullptr;
    std::vector<LootInfo*> _loots;

    void Reflect(FieldSet& f);
    void Awake() override;
    void Start() override;

    void OnShopEntered();
    void OnWaveEnded();

    int32_t UnlockedItemsAmount() const;
    // The first read of an absent count stores the current one.
    int32_t SavedUnlockedItemsAmount() const;
    void SetSavedUnlockedItemsAmount(int32_t value);
    std::string Key() const;

    bool IsOn() const { return isOn_; }

private:
    Routine UpdateAlertDelayed(float delay);
    void SetActive(bool state);

    bool isOn_ = false;
};

}  // namespace bulwark
