#pragma once

#include <functional>

namespace bulwark {

// What a routine can co_await. Every wait is first checked on the frame after it began.

// Scaled game time: done once the game time since the wait began is at least `seconds`.
struct WaitForSeconds {
    float seconds = 0;
};
// Real time, unaffected by the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
struct NextFrame {};
// g++ 12 destroys non-trivial temporaries of a co_await expression twice, so a condition whose
// lambda captures anything but pointers must be a named local:
//     WaitUntil done{[tween] { return !tween.IsActive(); }};
//     co_await std::move(done);
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};
// Resumes right after the next physics step.
struct WaitForFixedUpdate {};

}  // namespace bulwark
