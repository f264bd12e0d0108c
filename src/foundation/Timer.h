#pragma once

#include <cstdint>

#include "foundation/IntValue.h"
#include "platform/core/Component.h"
#include "platform/events/Event.h"

namespace bulwark {

class FieldSet;

// Counts whole seconds down from a shared start value, one Ticked a second; the first tick
// comes at once. Deactivation pauses the count and reactivation resumes it with a tick.
class Timer : public Component {
public:
    IntValue* _timerValue = nullptr;
    bool _isRealtime = false;
    bool _allowZeroValue = true;  // count down to 0, else end at 1

    Event<> Ticked;
    Event<> Started;
    // The countdown is over, or the timer was stopped.
    Event<> Completed;

    void Reflect(FieldSet& f);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void StartTimer();
    // Ends a running count at once, resets it and raises Completed.
    void Stop();
    // Negative values are ignored.
    void IncreaseTimerDuration(int32_t seconds);

    bool IsActive() const { return _isActive; }
    int32_t Seconds() const { return _currentSeconds; }
    // The asset's current value (the count itself starts from the value taken at creation).
    int32_t StartSeconds() const;

private:
    Routine Countdown();

    bool _isActive = false;
    int32_t _startSecondsValue = 0;
    int32_t _currentSeconds = 0;
};

}  // namespace bulwark
