#include "waves/LevelBeginTimer.h"

#include "foundation/GameEvent.h"
#include "foundation/RaceTimerView.h"
#include "foundation/Timer.h"
#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/routines/Waits.h"

namespace bulwark {

// The timer's first tick comes at once, before the listeners are added, so it is not shown.
// The listeners are added once: a second start does not show every number twice.
void LevelBeginTimer::StartTimer() {
    if (!_countdownTimer) {
        Log::Error("LevelBeginTimer " + GetGameObject().Path() + " has no _countdownTimer");
        return;
    }
    _countdownTimer->StartTimer();
    if (_listening) return;
    _listening = true;
    _countdownTimer->Ticked.Add(this, &LevelBeginTimer::OnTicked);
    _countdownTimer->Completed.Add(this, &LevelBeginTimer::OnCompleted);
}

void LevelBeginTimer::OnTicked() {
    if (_timerView) _timerView->Print(_countdownTimer->Seconds());
}

void LevelBeginTimer::OnCompleted() {
    if (_gameplayStartEvent) _gameplayStartEvent->Raise({});
    if (_timerView) _timerView->Print(std::string("GO!"));
    StartCoroutine(HideTimerView());
}

Routine LevelBeginTimer::HideTimerView() {
    co_await WaitForSeconds{_timerViewVisibleDuration};
    if (_timerView) _timerView->GetGameObject().SetActive(false);
}

void LevelBeginTimer::Reflect(FieldSet& f) {
    f.Field("_gameplayStartEvent", _gameplayStartEvent);
    f.Field("_countdownTimer", _countdownTimer);
    f.Field("_timerView", _timerView);
    f.Field("_timerViewVisibleDuration", _timerViewVisibleDuration);
}

BULWARK_COMPONENT(LevelBeginTimer)
BULWARK_OPERATIONS(LevelBeginTimer, ops.Add("StartTimer", &LevelBeginTimer::StartTimer);)

}  // namespace bulwark
