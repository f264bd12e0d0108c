/*
 * Drives the global time scale, from Pause and Resume with an event after the change, and from the
 * arrow keys without one.
 */
#include "waves/TimeScaler.h"

#include <algorithm>

#include "platform/content/Operations.h"
#include "platform/content/Reflection.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"

namespace bulwark {

void TimeScaler::Pause() {
    Time::SetTimeScale(0);
    Paused.Raise();
}

void TimeScaler::Resume() {
    // Returns to normal speed, not to the speed before the pause: 2 before Pause becomes 1 here.
    Time::SetTimeScale(1);
    Resumed.Raise();
}

void TimeScaler::Update() {
    float scale = Time::TimeScale();
    if (Input::GetKeyDown(Key::LeftArrow)) scale -= kStep;
    if (Input::GetKeyDown(Key::RightArrow)) scale += kStep;
    scale = std::clamp(scale, 0.0f, kMaxScale);
    // At 4 a right press gives 4.25, which is clamped back to 4, so nothing is written.
    if (scale != Time::TimeScale()) Time::SetTimeScale(scale);
}

void TimeScaler::Reflect(FieldSet& f) {
    f.Field("Paused", Paused);
    f.Field("Resumed", Resumed);
}

BULWARK_COMPONENT(TimeScaler)
BULWARK_OPERATIONS(TimeScaler, ops.Add("Pause", &TimeScaler::Pause); ops.Add("Resume", &TimeScaler::Resume);)

}  // namespace bulwark
