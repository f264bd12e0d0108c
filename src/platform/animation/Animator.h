#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/AnimatorControllerRef.h"
#include "platform/animation/AnimatorLayerPlayer.h"
#include "platform/core/Component.h"

namespace bulwark {

class FieldSet;

struct AnimatorStateInfo {
    int nameHash = 0;
    float normalizedTime = 0;  // whole loops included
    float length = 0;          // seconds of one loop at speed 1
    bool loop = false;
    bool IsName(std::string_view name) const;
};

// Plays an AnimatorController: parameters, one state machine per layer, layer weights, and
// animation events sent to the handlers on this object (AnimationEvents). Advanced by the
// AnimationSystem after the navigation agents move. Disabling it (or deactivating its object)
// resets it to the controller's defaults unless keepAnimatorStateOnDisable is set. It may be
// used before its Awake: the first call binds the controller.
class Animator : public Component {
public:
    AnimatorControllerRef controller;
    bool keepAnimatorStateOnDisable = false;

    void Reflect(FieldSet& f);

    static int StringToHash(std::string_view name) { return AnimatorStringToHash(name); }

    const AnimatorController* Controller() const { return Synced().bound_.get(); }
    // Replaces the controller and starts it from its defaults.
    void SetController(std::shared_ptr<const AnimatorController> c);
    // Back to the controller's default states, weights and parameter values.
    void Rebind();

    int ParameterCount() const;
    const AnimatorControllerParameter& GetParameter(int index) const;
    void SetFloat(int hash, float value);
    void SetBool(int hash, bool value);
    void SetInteger(int hash, int value);
    void SetTrigger(int hash);
    void ResetTrigger(int hash);
    float GetFloat(int hash) const;
    bool GetBool(int hash) const;
    int GetInteger(int hash) const;

    // layer -1: the first layer that has the state. normalizedTime < 0: from the start, unless
    // the state is playing already.
    void Play(int stateHash, int layer = -1, float normalizedTime = -1);
    // The transition lasts `normalizedDuration` of the destination state's length.
    void CrossFade(int stateHash, float normalizedDuration, int layer = -1, float normalizedOffset = 0);
    bool HasState(int layer, int stateHash) const;

    int LayerCount() const { return static_cast<int>(Synced().layers_.size()); }
    int GetLayerIndex(std::string_view name) const;
    // The base layer always weighs 1.
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    float Speed() const { return speed_; }
    void SetSpeed(float speed) { speed_ = speed; }
    // Holds every layer where it is (no time, no events, no transitions) until StartPlayback,
    // Play or CrossFade.
    void StopPlayback() { stopped_ = true; }
    void StartPlayback() { stopped_ = false; }
    bool IsStopped() const { return stopped_; }

    // One frame of scaled time (the AnimationSystem calls it).
    void Advance(float dt);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    class Sink;
    // Binds the controller the field names if it is not bound yet: other components may
    // talk to the animator before its own Awake (it often sits on a child model).
    void Sync();
    Animator& Synced() const;
    int FindParameter(int hash, AnimatorControllerParameterType type) const;
    AnimatorStateInfo InfoOf(const AnimatorLayerPlayer& layer, const AnimatorLayerPlayer::Run& run) const;
    int LayerWithState(int stateHash, int layer) const;
    void Bind(std::shared_ptr<const AnimatorController> c);
    void WarnOnce(int hash, std::string_view what) const;
    // Every write to a parameter goes through here, so the layers see that something changed.
    template <class V>
    void Write(V& field, V value) {
        const bool changed = !(field == value);
        field = value;
        if (changed) ++paramsVersion_;
    }

    std::shared_ptr<const AnimatorController> bound_;
    std::shared_ptr<const AnimatorController> pending_;  // set during Advance, bound after it
    std::vector<AnimatorParameterValue> params_;
    std::uint32_t paramsVersion_ = 0;  // changes with every write to params_
    std::vector<AnimatorLayerPlayer> layers_;
    mutable std::vector<int> warned_;
    float speed_ = 1;
    bool stopped_ = false;
    bool advancing_ = false;
    bool registered_ = false;
};

}  // namespace bulwark
