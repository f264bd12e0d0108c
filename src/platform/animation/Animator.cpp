/*
 * Plays a controller by holding one layer player per layer and one shared array of parameter
 * values, which Advance hands to each layer in turn. Public calls first go through Sync, directly
 * or by way of a lookup, so the controller is bound on first use. Events raised while layers
 * advance reach handlers through Sink, and those handlers may call back into the animator. While
 * advancing_ is set, anything that would rebuild or reset the layers from inside, such as a new
 * controller or a disable, is put off until the loop ends.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <utility>

#include "platform/animation/AnimationEvents.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/content/Reflection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace bulwark {

using Type = AnimatorControllerParameterType;

// Passes a layer's events to the handlers on the animator's object. The result is false once a
// handler has destroyed, disabled or deactivated the animator, and Advance gives up its loop when
// the layer reports false.
class Animator::Sink final : public AnimatorEventSink {
public:
    explicit Sink(Animator& a) : a_(a) {}
    bool FireAnimationEvent(const AnimationEventInfo& info, int layer, int stateHash) override {
        AnimationEvent e{&info, layer, stateHash};
        if (AnimationEvents::Dispatch(a_.GetGameObject(), e) == 0)
            a_.WarnOnce(AnimatorStringToHash(info.function), "animation event \"" + info.function + "\" has no receiver");
        return a_.IsAlive() && a_.IsActiveAndEnabled();
    }

private:
    Animator& a_;
};

void Animator::Reflect(FieldSet& f) {
    f.Field("controller", controller);
    f.Field("keepAnimatorStateOnDisable", keepAnimatorStateOnDisable);
}

bool AnimatorStateInfo::IsName(std::string_view name) const { return nameHash == AnimatorStringToHash(name); }

void Animator::Sync() {
    // Binding clears layers_ and params_ while Advance is still using them, so a handler's call
    // must not bind here.
    if (advancing_) return;
    if (!controller.controller && !controller.name.empty()) {
        auto result = AnimationSystem::Current().LoadController(controller.name);
        for (const std::string& e : result.errors) Log::Error(e);
        controller.controller = result.controller;
        if (!controller.controller) controller.name.clear();  // reported once
    }
    // Comparing pointers also catches a controller assigned straight to the public field, without
    // SetController.
    if (bound_ != controller.controller) Bind(controller.controller);
}

// Lets const queries bind the controller on first use, so even a getter may load a file and reset
// the layers.
Animator& Animator::Synced() const {
    auto& self = const_cast<Animator&>(*this);
    self.Sync();
    return self;
}

void Animator::Awake() { Sync(); }

void Animator::OnEnable() {
    Sync();
    AnimationSystem::Current().Register(*this);
    registered_ = true;
}

void Animator::OnDisable() {
    if (registered_) AnimationSystem::Current().Unregister(*this);
    registered_ = false;
    // During Advance the layers are still in use, so the reset is left to the end of that call.
    if (!keepAnimatorStateOnDisable && !advancing_) Rebind();
}

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller.controller = c;
    // Until Advance binds pending_, queries from the same handler still answer from the old
    // controller, although the public field already names the new one.
    if (advancing_) pending_ = std::move(c);
    else Bind(std::move(c));
}

void Animator::Bind(std::shared_ptr<const AnimatorController> c) {
    bound_ = std::move(c);
    layers_.clear();
    params_.clear();
    // A null controller leaves no layers and no parameters, and Advance then returns at once.
    if (!bound_) return;
    for (size_t i = 0; i < bound_->Layers().size(); ++i) layers_.emplace_back(*bound_, static_cast<int>(i));
    Rebind();
}

// Also lifts StopPlayback, but keeps the speed and the list of warnings already given.
void Animator::Rebind() {
    stopped_ = false;
    for (AnimatorLayerPlayer& l : layers_) l.Reset();
    params_.assign(bound_ ? bound_->Parameters().size() : 0, {});
    // The values below are assigned without Write, so the version is raised here to tell the
    // layers that they changed.
    ++paramsVersion_;
    for (size_t i = 0; i < params_.size(); ++i) {
        const AnimatorControllerParameter& p = bound_->Parameters()[i];
        params_[i] = AnimatorParameterValue{p.defaultFloat, p.defaultInt, p.defaultBool};
    }
}

// The key is a bare int shared by parameters, states, events and positions. After one warning
// under a key, later ones under the same key stay silent for the animator's life, even across a
// change of controller.
void Animator::WarnOnce(int hash, std::string_view what) const {
    if (std::find(warned_.begin(), warned_.end(), hash) != warned_.end()) return;
    warned_.push_back(hash);
    Log::Warning("Animator on " + GetGameObject().Path() + ": " + std::string(what));
}

// ---- parameters ---------------------------------------------------------------------------

int Animator::ParameterCount() const { return static_cast<int>(Synced().params_.size()); }

const AnimatorControllerParameter& Animator::GetParameter(int index) const {
    // Static, because the caller gets a reference that must outlive this call.
    static const AnimatorControllerParameter kNone{};
    Synced();
    if (!bound_ || index < 0 || index >= ParameterCount()) {
        WarnOnce(index, "no parameter at position " + std::to_string(index));
        return kNone;
    }
    return bound_->Parameters()[static_cast<size_t>(index)];
}

int Animator::FindParameter(int hash, Type type) const {
    Synced();
    int i = bound_ ? bound_->FindParameter(hash) : -1;
    if (i < 0) {
        WarnOnce(hash, "no parameter with hash " + std::to_string(hash));
        return -1;
    }
    Type actual = bound_->Parameters()[static_cast<size_t>(i)].type;
    // Bool and Trigger both live in the b field, so either kind of call accepts either type. Float
    // and Int must match exactly: SetInteger on a Float parameter warns and writes nothing.
    bool boolish = type == Type::Bool || type == Type::Trigger;
    bool fits = actual == type || (boolish && (actual == Type::Bool || actual == Type::Trigger));
    if (!fits) {
        WarnOnce(hash, "parameter \"" + bound_->Parameters()[static_cast<size_t>(i)].name + "\" has another type");
        return -1;
    }
    return i;
}

void Animator::SetFloat(int hash, float value) {
    if (int i = FindParameter(hash, Type::Float); i >= 0) Write(params_[static_cast<size_t>(i)].f, value);
}
void Animator::SetBool(int hash, bool value) {
    if (int i = FindParameter(hash, Type::Bool); i >= 0) Write(params_[static_cast<size_t>(i)].b, value);
}
void Animator::SetInteger(int hash, int value) {
    if (int i = FindParameter(hash, Type::Int); i >= 0) Write(params_[static_cast<size_t>(i)].i, value);
}
// Setting a trigger that is already set leaves paramsVersion_ as it was, since Write counts only
// real changes.
void Animator::SetTrigger(int hash) {
    if (int i = FindParameter(hash, Type::Trigger); i >= 0) Write(params_[static_cast<size_t>(i)].b, true);
}
void Animator::ResetTrigger(int hash) {
    if (int i = FindParameter(hash, Type::Trigger); i >= 0) Write(params_[static_cast<size_t>(i)].b, false);
}
// A missing or wrongly typed parameter reads as 0 after the warning; GetBool and GetInteger
// likewise fall back to false and 0.
float Animator::GetFloat(int hash) const {
    int i = FindParameter(hash, Type::Float);
    return i >= 0 ? params_[static_cast<size_t>(i)].f : 0.0f;
}
bool Animator::GetBool(int hash) const {
    int i = FindParameter(hash, Type::Bool);
    return i >= 0 && params_[static_cast<size_t>(i)].b;
}
int Animator::GetInteger(int hash) const {
    int i = FindParameter(hash, Type::Int);
    return i >= 0 ? params_[static_cast<size_t>(i)].i : 0;
}

// ---- states and layers --------------------------------------------------------------------

int Animator::LayerWithState(int stateHash, int layer) const {
    Synced();
    // A given layer is checked alone, with no fallback to the others. A negative one searches from
    // the base layer up and takes the first match.
    if (layer >= 0) return layer < LayerCount() && layers_[static_cast<size_t>(layer)].Layer().FindState(stateHash) >= 0 ? layer : -1;
    for (int i = 0; i < LayerCount(); ++i)
        if (layers_[static_cast<size_t>(i)].Layer().FindState(stateHash) >= 0) return i;
    return -1;
}

// The layer comes first here but second in LayerWithState and Play. Both are ints, so swapped
// arguments still compile.
bool Animator::HasState(int layer, int stateHash) const { return LayerWithState(stateHash, layer) >= 0; }

void Animator::Play(int stateHash, int layer, float normalizedTime) {
    int l = LayerWithState(stateHash, layer);
    if (l < 0) return WarnOnce(stateHash, "no state with hash " + std::to_string(stateHash) + " to play");
    AnimatorLayerPlayer& p = layers_[static_cast<size_t>(l)];
    p.Play(p.Layer().FindState(stateHash), normalizedTime);
    // Reached only when the state exists, so a failed Play leaves a stopped animator stopped.
    stopped_ = false;
}

void Animator::CrossFade(int stateHash, float normalizedDuration, int layer, float normalizedOffset) {
    int l = LayerWithState(stateHash, layer);
    if (l < 0) return WarnOnce(stateHash, "no state with hash " + std::to_string(stateHash) + " to cross-fade to");
    AnimatorLayerPlayer& p = layers_[static_cast<size_t>(l)];
    int state = p.Layer().FindState(stateHash);
    // Set before the early return below, so a cross-fade to the state already playing still
    // resumes a stopped animator.
    stopped_ = false;
    // In a transition the state being entered is what counts. Asking for the same state every
    // frame therefore does not restart the fade, while asking for the one being left does start a
    // new fade.
    bool there = p.InTransition() ? p.Next().state == state : p.Current().state == state;
    if (there) return;
    // The layer takes a duration in the units of StateLength: 0.25 of a state 2 seconds long is
    // passed as 0.5.
    p.CrossFade(state, normalizedDuration * p.StateLength(state, params_), normalizedOffset);
}

int Animator::GetLayerIndex(std::string_view name) const {
    Synced();
    for (int i = 0; i < LayerCount(); ++i)
        if (layers_[static_cast<size_t>(i)].Layer().name == name) return i;
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    Synced();
    if (layer < 0 || layer >= LayerCount()) return 0;
    return layers_[static_cast<size_t>(layer)].Weight();
}

void Animator::SetLayerWeight(int layer, float weight) {
    Sync();
    if (layer <= 0 || layer >= LayerCount()) return;  // the base layer stays at 1
    layers_[static_cast<size_t>(layer)].SetWeight(weight);
}

AnimatorStateInfo Animator::InfoOf(const AnimatorLayerPlayer& layer, const AnimatorLayerPlayer::Run& run) const {
    // A run without a state gives the default info, with hash 0 and length 0.
    if (run.state < 0) return {};
    const AnimatorState& st = layer.Layer().states[static_cast<size_t>(run.state)];
    return AnimatorStateInfo{st.nameHash, static_cast<float>(run.time), layer.StateLength(run.state, params_), st.loop};
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    Synced();
    if (layer < 0 || layer >= LayerCount()) return {};
    const AnimatorLayerPlayer& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(l, l.Current());
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layer) const {
    Synced();
    if (layer < 0 || layer >= LayerCount()) return {};
    const AnimatorLayerPlayer& l = layers_[static_cast<size_t>(layer)];
    return InfoOf(l, l.Next());
}

bool Animator::IsInTransition(int layer) const {
    Synced();
    return layer >= 0 && layer < LayerCount() && layers_[static_cast<size_t>(layer)].InTransition();
}

void Animator::Advance(float dt) {
    if (stopped_ || !bound_ || !IsActiveAndEnabled()) return;
    advancing_ = true;
    Sink sink(*this);
    const float step = dt * speed_;
    for (size_t i = 0; i < layers_.size(); ++i) {
        AnimatorLayerPlayer& l = layers_[i];
        // A layer above the base with weight 0 is still advanced, but with the flag false. A false
        // result ends the frame for the layers after it too.
        if (!l.Advance(step, params_, paramsVersion_, i == 0 || l.Weight() > 0, sink)) break;
        // A handler may have called StopPlayback or SetController, and the remaining layers must
        // not move after that.
        if (stopped_ || pending_) break;
    }
    advancing_ = false;
    // The exchange empties pending_, so the next frame does not bind again. Bind already resets
    // everything, so the disabled case needs handling only when no controller was waiting.
    if (pending_) Bind(std::exchange(pending_, nullptr));
    else if (!IsActiveAndEnabled() && !keepAnimatorStateOnDisable) Rebind();  // disabled by a handler
}

BULWARK_COMPONENT(Animator)

}  // namespace bulwark
