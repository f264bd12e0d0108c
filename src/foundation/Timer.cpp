/*
 * Counts down whole seconds in a coroutine and reports through events. StartTimer raises Started
 * and launches Countdown, which raises Ticked at each step and Completed at the end; Stop cuts it
 * off and raises Completed itself. Awake has to run before the first start, since it copies the
 * start value.
 */
#include "foundation/Timer.h"

#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

void Timer::Awake() {
    if (!_timerValue) Log::Error("Timer on '" + GetGameObject().Path() + "' has no timer value; it counts from 0");
    _startSecondsValue = StartSeconds();
    _currentSeconds = _startSecondsValue;
}

void Timer::OnEnable() {
    if (_isActive) StartCoroutine(Countdown());
}

// Leaves _isActive and _currentSeconds untouched, which is what lets OnEnable resume the count.
void Timer::OnDisable() { StopAllCoroutines(); }

int32_t Timer::StartSeconds() const { return _timerValue ? _timerValue->Value() : 0; }

void Timer::StartTimer() {
    _isActive = true;
    _currentSeconds = _startSecondsValue;
    Started.Raise();
    StartCoroutine(Countdown());
}

void Timer::Stop() {
    if (!_isActive) return;
    StopAllCoroutines();
    _isActive = false;
    _currentSeconds = _startSecondsValue;
    Completed.Raise();
}

void Timer::IncreaseTimerDuration(int32_t seconds) {
    if (seconds >= 0) _currentSeconds += seconds;
}

Routine Timer::Countdown() {
    for (;;) {
        // The count goes on while above 1; the step from 1 to 0 is the last, when allowed.
        const bool last = _currentSeconds <= 1;
        // From 3, with zero allowed, the ticks show 2, 1, 0; without it they show 2, 1. Either way
        // Completed follows one second after the last tick.
        if (last && !_allowZeroValue) break;
        --_currentSeconds;
        Ticked.Raise();
        if (_isRealtime)
            co_await WaitForSecondsRealtime{1};
        else
            co_await WaitForSeconds{1};
        if (last) break;
    }
    // Cleared before the event, so a Completed handler sees an idle timer and can start it again.
    _isActive = false;
    Completed.Raise();
}

void Timer::Reflect(FieldSet& f) {
    f.Field("_timerValue", _timerValue);
    f.Field("_isRealtime", _isRealtime);
    f.Field("_allowZeroValue", _allowZeroValue);
}

BULWARK_COMPONENT(Timer)

}  // namespace bulwark
