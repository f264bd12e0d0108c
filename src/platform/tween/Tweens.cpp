/*
 * Builds the ready-made tweens and passes the other calls on to the tween system of whichever
 * engine is current at the time of the call.
 */
#include "platform/tween/Tweens.h"

#include "platform/tween/SequenceCore.h"
#include "platform/tween/TweenSystem.h"

namespace bulwark {

Tween Tweens::Add(std::shared_ptr<TweenCore> tween) { return TweenSystem::Current().Add(std::move(tween)); }

bool Tweens::Restart(const Tween& tween) { return TweenSystem::Current().Restart(tween); }

Tween Tweens::Counter(int from, int to, float duration, std::function<void(int)> onChange) {
    struct State {
        int value;
        bool reported = false;
    };
    // Shared by both lambdas, so the getter sees what the setter last stored.
    auto state = std::make_shared<State>(State{from});
    return To<int>([state] { return state->value; },
                   [state, onChange = std::move(onChange)](const int& v) {
                       // The flag lets the first number through although it equals the stored one;
                       // later steps that round to the same number stay silent.
                       if (state->reported && v == state->value) return;
                       state->value = v;
                       state->reported = true;
                       if (onChange) onChange(v);
                   },
                   to, duration);
}

Tween Tweens::DelayedCall(float seconds, std::function<void()> callback) {
    // With zero duration, the first step past the delay already ends the tween and so fires the
    // callback.
    Tween t = To<float>([] { return 0.0f; }, [](const float&) {}, 1.0f, 0.0f);
    t.SetDelay(seconds).SetEase(Ease::Linear).OnComplete(std::move(callback));
    return t;
}

Sequence Tweens::NewSequence() {
    auto core = std::make_shared<SequenceCore>();
    // The running set takes ownership here, before the handle is made.
    TweenSystem::Current().Add(core);
    return Sequence(core);
}

int Tweens::Kill(const void* target, bool complete) { return TweenSystem::Current().Kill(target, complete); }
int Tweens::Complete(const void* target) { return TweenSystem::Current().Complete(target); }
int Tweens::KillAll(bool complete) { return TweenSystem::Current().KillAll(complete); }
int Tweens::CountOf(const void* target) { return TweenSystem::Current().CountOf(target); }

}  // namespace bulwark
