#pragma once

#include "platform/core/Component.h"

namespace bulwark {

class Attacker;
class Container;
class FieldSet;
class PlayerController;
class Timer;
class GameObject;

// Brings the dead hero back at the reborn point with full health when its countdown ends.
// It must sit outside the hero, whose object is inactive while dead.
class PlayerReborner : public Component {
public:
    Timer* _timer = nullptr;
    GameObject* _rebornPoint = nullptr;
    PlayerController* _player = nullptr;  // from the container

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void Awake() override;

private:
    void OnPlayerDied(Attacker* attacker);
    void OnTimerCompleted();
};

}  // namespace bulwark
