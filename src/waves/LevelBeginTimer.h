#pragma once

#include "platform/core/Component.h"
#include "platform/routines/Routine.h"

namespace bulwark {

class FieldSet;
class GameEvent;
class RaceTimerView;
class Timer;

// The level-start countdown: its numbers, then "GO!" and the gameplay-start event.
class LevelBeginTimer : public Component {
public:
    GameEvent* _gameplayStartEvent = nullptr;
    Timer* _countdownTimer = nullptr;
    RaceTimerView* _timerView = nullptr;
    float _timerViewVisibleDuration = 0.5f;

    void Reflect(FieldSet& f);

    void StartTimer();

private:
    void OnTicked();
    void OnCompleted();
    Routine HideTimerView();
    bool _listening = false;
};

}  // namespace bulwark
