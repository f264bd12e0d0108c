/*
 * Runs the state machine of one layer over a controller it only points to, so the controller must
 * outlive the player. Advance moves the current state's time, and during a transition the next
 * state's too, firing the events passed on the way; with no transition running it then looks for
 * one to begin. Times are counted in loops of the state, not seconds. Event handlers may call Play
 * or CrossFade in the middle of an update, so each jump raises generation_, and code that has
 * fired events compares it before going on.
 */
#include "platform/animation/AnimatorLayerPlayer.h"

#include <algorithm>
#include <cmath>

namespace bulwark {
namespace {

using Mode = AnimatorConditionMode;
using Type = AnimatorControllerParameterType;

// Is there a k >= 0 with prev < k + e <= now?
bool LoopCrossed(double e, double prev, double now) { return std::floor(now - e) > std::floor(prev - e); }

}  // namespace

AnimatorLayerPlayer::AnimatorLayerPlayer(const AnimatorController& controller, int index)
    : controller_(&controller), layer_(&controller.Layers()[static_cast<size_t>(index)]), index_(index) {
    Reset();
}

void AnimatorLayerPlayer::Reset() {
    // A layer without states gets state -1, which Advance takes as nothing to do.
    current_ = Run{layer_->states.empty() ? -1 : layer_->defaultState, 0, true};
    next_ = Run{};
    transitionElapsed_ = transitionDuration_ = 0;
    // The first layer starts at full weight whatever its defaultWeight says.
    weight_ = index_ == 0 ? 1.0f : layer_->defaultWeight;
    ++generation_;
    quietState_ = -1;
}

float AnimatorLayerPlayer::TransitionProgress() const {
    if (!InTransition() || transitionDuration_ <= 0) return 0;
    return std::min(1.0f, transitionElapsed_ / transitionDuration_);
}

// Weight of motion m, with at most two neighbouring motions above 0 and the weights adding up to
// 1. With thresholds 0, 2, 6 and a parameter of 3, `hi` becomes 2 and u = (3 - 2) / (6 - 2) =
// 0.25, so motion 2 gets 0.25, motion 1 gets 0.75 and motion 0 nothing. Outside the thresholds the
// first or last motion plays alone.
float AnimatorLayerPlayer::BlendWeight(const AnimatorState& st, size_t m, const std::vector<AnimatorParameterValue>& params) const {
    const auto& motions = st.motions;
    if (motions.size() == 1 || st.blendParameter < 0) return m == 0 ? 1.0f : 0.0f;
    float p = params[static_cast<size_t>(st.blendParameter)].f;
    if (p <= motions.front().threshold) return m == 0 ? 1.0f : 0.0f;
    if (p >= motions.back().threshold) return m + 1 == motions.size() ? 1.0f : 0.0f;
    size_t hi = 1;
    while (hi + 1 < motions.size() && motions[hi].threshold < p) ++hi;
    float a = motions[hi - 1].threshold, b = motions[hi].threshold;
    float u = b > a ? (p - a) / (b - a) : 1.0f;
    if (m == hi) return u;
    if (m + 1 == hi) return 1.0f - u;
    return 0.0f;
}

float AnimatorLayerPlayer::StateLength(int state, const std::vector<AnimatorParameterValue>& params) const {
    const AnimatorState& st = layer_->states[static_cast<size_t>(state)];
    float length = 0;
    for (size_t m = 0; m < st.motions.size(); ++m) length += BlendWeight(st, m, params) * st.motions[m].length;
    // AdvanceRun divides by this, so it must not be 0, even for a state without motions.
    return std::max(length, 1e-4f);
}

bool AnimatorLayerPlayer::Advance(float dt, std::vector<AnimatorParameterValue>& params, std::uint32_t& paramsVersion,
                                  bool fireEvents, AnimatorEventSink& sink) {
    if (current_.state < 0) return true;
    const std::uint32_t gen = generation_;
    const double prev = current_.time;
    if (!AdvanceRun(current_, dt, params, fireEvents, sink)) return false;
    if (gen != generation_) return true;  // a handler jumped elsewhere
    if (InTransition()) {
        if (!AdvanceRun(next_, dt, params, fireEvents, sink)) return false;
        if (gen != generation_) return true;
        transitionElapsed_ += dt;
        // The next state takes over with the time it has already played. Transitions are looked
        // for again only in the following Advance, so a running one is not interrupted by
        // conditions.
        if (transitionElapsed_ >= transitionDuration_) {
            current_ = next_;
            next_ = Run{};
        }
        return true;
    }
    TryTransitions(prev, current_.time, params, paramsVersion);
    return true;
}

bool AnimatorLayerPlayer::AdvanceRun(Run& run, float dt, std::vector<AnimatorParameterValue>& params, bool fire,
                                     AnimatorEventSink& sink) {
    const AnimatorState& st = layer_->states[static_cast<size_t>(run.state)];
    float speed = st.speed;
    if (st.speedParameter >= 0) speed *= params[static_cast<size_t>(st.speedParameter)].f;
    const double from = run.time;
    // Seconds become loops: dt 0.5 at speed 2 in a state 4 seconds long adds 0.25. A state that
    // does not loop also runs on past 1, so exit times above 1 can be reached.
    double to = from + static_cast<double>(dt) * speed / StateLength(run.state, params);
    if (to < 0) to = st.loop ? to : 0;  // played backwards: a clip holds its first frame
    const bool fresh = run.fresh;
    // Stored before any event fires: a handler that calls Play writes to the same run, and a later
    // store would overwrite its jump.
    run.time = to;
    run.fresh = false;
    if (!fire || to <= from) return true;
    return FireCrossed(st, from, to, fresh, params, sink);
}

// Fires events with from < time <= to, so one that lies on the border of two updates fires once; a
// fresh run includes `from` as well. Looping from 0.9 to 2.1, an event at 0.5 fires once, at 1.5,
// and one at 0 fires twice, at 1 and 2. Without looping only loop 0 counts.
bool AnimatorLayerPlayer::FireCrossed(const AnimatorState& st, double from, double to, bool fresh,
                                      const std::vector<AnimatorParameterValue>& params, AnimatorEventSink& sink) {
    const std::uint32_t gen = generation_;
    const double firstLoop = std::max(0.0, std::floor(from));
    const double lastLoop = st.loop ? std::floor(to) : 0.0;
    for (double k = firstLoop; k <= lastLoop; k += 1.0) {
        for (size_t m = 0; m < st.motions.size(); ++m) {
            if (BlendWeight(st, m, params) <= 0) continue;
            for (const AnimationEventInfo& e : st.motions[m].events) {
                double t = k + e.time;
                bool after = t > from || (fresh && t >= from);
                if (!after || t > to) continue;
                if (!sink.FireAnimationEvent(e, index_, st.nameHash)) return false;
                // The handler jumped, so the remaining events belong to a state that was left.
                // Returning true lets the animator's update go on; false is kept for a sink that
                // asks to stop.
                if (gen != generation_) return true;
            }
        }
    }
    return true;
}

// The conditions must hold together, and an empty list is met, which lets a transition depend on
// its exit time alone.
bool AnimatorLayerPlayer::ConditionsMet(const AnimatorStateTransition& t,
                                        const std::vector<AnimatorParameterValue>& params) const {
    for (const AnimatorCondition& c : t.conditions) {
        const AnimatorParameterValue& v = params[static_cast<size_t>(c.parameter)];
        Type type = controller_->Parameters()[static_cast<size_t>(c.parameter)].type;
        float number = type == Type::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case Mode::If: ok = v.b; break;
        case Mode::IfNot: ok = !v.b; break;
        case Mode::Greater: ok = number > c.threshold; break;
        case Mode::Less: ok = number < c.threshold; break;
        case Mode::Equals: ok = v.i == static_cast<int>(c.threshold); break;
        case Mode::NotEqual: ok = v.i != static_cast<int>(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

void AnimatorLayerPlayer::TryTransitions(double prev, double now, std::vector<AnimatorParameterValue>& params,
                                         std::uint32_t& paramsVersion) {
    // Without exit times the transitions hang on the state and the parameters alone.
    if (current_.state == quietState_ && paramsVersion == quietVersion_) return;
    // Any State transitions come before the state's own, and within each list the first match
    // wins, so the order in the file is the priority.
    for (const AnimatorStateTransition& t : layer_->anyStateTransitions) {
        if (t.destination == current_.state && !t.canTransitionToSelf) continue;
        if (ConditionsMet(t, params)) return Begin(t, params, paramsVersion);
    }
    const AnimatorState& st = layer_->states[static_cast<size_t>(current_.state)];
    bool timed = false;
    for (const AnimatorStateTransition& t : st.transitions) {
        if (t.hasExitTime) {
            timed = true;
            // A looping state with an exit time below 1 gets a chance once per loop: for 0.75,
            // moving from 1.7 to 1.8 passes 1.75. If the conditions fail then, it waits for the
            // next loop. An exit time of 1 or more is passed only once when looping; without
            // looping it stays reached.
            bool reached = st.loop && t.exitTime < 1 ? LoopCrossed(t.exitTime, prev, now)
                                                     : now >= t.exitTime && (!st.loop || prev < t.exitTime);
            if (!reached) continue;
        }
        if (ConditionsMet(t, params)) return Begin(t, params, paramsVersion);
    }
    // A transition with an exit time can become possible by time alone, so such a state must not
    // be marked quiet.
    quietState_ = timed ? -1 : current_.state;
    quietVersion_ = paramsVersion;
}

void AnimatorLayerPlayer::Begin(const AnimatorStateTransition& t, std::vector<AnimatorParameterValue>& params,
                                std::uint32_t& paramsVersion) {
    ++paramsVersion;  // a trigger it uses up changes what the other layers may do
    for (const AnimatorCondition& c : t.conditions)
        if (controller_->Parameters()[static_cast<size_t>(c.parameter)].type == Type::Trigger)
            params[static_cast<size_t>(c.parameter)].b = false;  // a trigger is used up
    // Without fixedDuration the duration is a share of the current state's length: 0.25 of a
    // 2-second state gives 0.5 seconds.
    float seconds = t.fixedDuration ? t.duration : t.duration * StateLength(current_.state, params);
    CrossFade(t.destination, seconds, t.offset);
}

void AnimatorLayerPlayer::Play(int state, float normalizedTime) {
    // A negative time means "no particular time": the state already playing is left undisturbed,
    // any other starts at 0.
    if (normalizedTime < 0 && state == current_.state && !InTransition()) return;  // keeps playing
    current_ = Run{state, std::max(0.0f, normalizedTime), true};
    next_ = Run{};
    ++generation_;
}

// A duration of 0 or less switches at once through Play. Otherwise current_ plays on while next_
// fades in; if a transition was already running, its next state is replaced and the fade starts
// over.
void AnimatorLayerPlayer::CrossFade(int state, float durationSeconds, float offset) {
    if (durationSeconds <= 0) return Play(state, offset);
    next_ = Run{state, offset, true};
    transitionDuration_ = durationSeconds;
    transitionElapsed_ = 0;
    ++generation_;
}

}  // namespace bulwark
