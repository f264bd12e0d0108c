#pragma once

#include "equipment/CharacteristicPresenter.h"

namespace bulwark {

class DamageReciever;

// The hero's health: it counts down on hits and to the new value when armor changes it.
class HealthCharacteristic : public CharacteristicPresenter {
public:
    void Awake() override;
    void Start() override;

private:
    void ShowHealth();

    DamageReciever* _damageReciever = nullptr;
};

}  // namespace bulwark
