#pragma once

#include "platform/core/Component.h"
#include "platform/events/Event.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class AppearManager;
class Container;
class FieldSet;
class GameObject;
class PlayerController;
class Routine;
class ShopMarker;

// A shop's area on the ground: once the hero has stood in it long enough with the finger
// lifted, takes the joystick away, walks the hero to the shop's spot, turns it to the spot's
// facing and announces that it is in place. Exit() gives the joystick back.
class PlayerPointPositioner : public Component {
public:
    Event<> PlaceStarted;
    Event<> PlaceEnded;
    Event<> PlaceFailed;
    Event<> Exited;

    GameObject* _playerTargetPoint = nullptr;
    float _placeDelay = 0.5f;
    float _placeDuration = 2;
    float _rotationDuration = 0.25f;
    AppearManager* _enabledOutline = nullptr;
    ShopMarker* _shopMarker = nullptr;
    PlayerController* _player = nullptr;  // from the container

    void Reflect(FieldSet& f);
    void Inject(Container& container) override;
    void OnEnable() override;

    void PlayerEntered();
    void PlayerExited();
    void Exit();
    void Disable();
    void Enable(float delay);

    bool IsEnabled() const { return _isEnabled; }
    bool IsWaiting() const { return static_cast<bool>(_placeDelayCoroutine); }

private:
    Routine WaitForPlace();
    Routine EnableDelayed(float delay);
    void PlacePlayer();
    void TurnToSpot();

    RoutineHandle _placeDelayCoroutine;
    RoutineHandle _enableDelayCoroutine;
    bool _isEnabled = true;
};

}  // namespace bulwark
