#pragma once

#include <cstdint>
#include <vector>

#include "platform/animation/AnimatorController.h"

namespace bulwark {

// The current value of one animator parameter (the field its type uses).
struct AnimatorParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;  // bools and triggers
};

// Where a layer's events go. Returning false stops the animator's update (its object was
// deactivated, its component disabled or destroyed by a handler).
class AnimatorEventSink {
public:
    virtual bool FireAnimationEvent(const AnimationEventInfo& info, int layer, int stateHash) = 0;

protected:
    ~AnimatorEventSink() = default;
};

// The state machine of one layer: the current state and its normalized time (whole loops
// included: 2.25 is a quarter into the third loop), an optional transition to a next
// state, and the events crossed on the way.
class AnimatorLayerPlayer {
public:
    struct Run {
        int state = -1;
        double time = 0;
        bool fresh = true;  // just entered: events at time 0 count
    };

    AnimatorLayerPlayer(const AnimatorController& controller, int index);

    void Reset();
    // False when the sink asked to stop. `paramsVersion` changes with every change to `params`
    // (the layer changes both when a transition uses up a trigger).
    bool Advance(float dt, std::vector<AnimatorParameterValue>& params, std::uint32_t& paramsVersion, bool fireEvents,
                 AnimatorEventSink& sink);

    void Play(int state, float normalizedTime);
    void CrossFade(int state, float durationSeconds, float offset);

    const AnimatorControllerLayer& Layer() const { return *layer_; }
    const Run& Current() const { return current_; }
    const Run& Next() const { return next_; }
    bool InTransition() const { return next_.state >= 0; }
    float TransitionProgress() const;
    float Weight() const { return weight_; }
    void SetWeight(float w) { weight_ = w; }
    // Seconds of one loop of a state at speed 1 (blends weighed by their parameter).
    float StateLength(int state, const std::vector<AnimatorParameterValue>& params) const;

private:
    bool AdvanceRun(Run& run, float dt, std::vector<AnimatorParameterValue>& params, bool fire, AnimatorEventSink& sink);
    bool FireCrossed(const AnimatorState& st, double from, double to, bool fresh,
                     const std::vector<AnimatorParameterValue>& params, AnimatorEventSink& sink);
    void TryTransitions(double prev, double now, std::vector<AnimatorParameterValue>& params, std::uint32_t& paramsVersion);
    bool ConditionsMet(const AnimatorStateTransition& t, const std::vector<AnimatorParameterValue>& params) const;
    void Begin(const AnimatorStateTransition& t, std::vector<AnimatorParameterValue>& params, std::uint32_t& paramsVersion);
    float BlendWeight(const AnimatorState& st, size_t motion, const std::vector<AnimatorParameterValue>& params) const;

    const AnimatorController* controller_;
    const AnimatorControllerLayer* layer_;
    int index_;
    Run current_;
    Run next_;
    float transitionDuration_ = 0;
    float transitionElapsed_ = 0;
    float weight_ = 0;
    std::uint32_t generation_ = 0;  // bumped by every jump, so events of a left state stop
    // A state none of whose transitions waits for an exit time, and the parameters' version, at
    // which no transition could be taken: none can until one of the two changes.
    int quietState_ = -1;
    std::uint32_t quietVersion_ = 0;
};

}  // namespace bulwark
