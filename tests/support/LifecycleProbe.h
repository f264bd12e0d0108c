#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace bulwark {

// The calls a test saw, as "label.Hook" strings in the order they happened.
class CallLog {
public:
    void Add(std::string call) { calls_.push_back(std::move(call)); }
    const std::vector<std::string>& Calls() const { return calls_; }
    // The calls so far, leaving the log empty.
    std::vector<std::string> Take();
    void Clear() { calls_.clear(); }

private:
    std::vector<std::string> calls_;
};

enum class Hook { Awake, OnEnable, Start, Update, LateUpdate, FixedUpdate, OnDisable, OnDestroy, kCount };

const char* HookName(Hook hook);

// A component that writes every lifecycle hook it receives to a CallLog and can run an action
// in any hook (to activate, add or destroy things mid-iteration).
class LifecycleProbe : public Component {
public:
    std::string label;
    CallLog* log = nullptr;
    // Runs the action after recording the hook; returns the probe for chaining.
    LifecycleProbe& On(Hook hook, std::function<void(LifecycleProbe&)> action);

    void Awake() override { Record(Hook::Awake); }
    void OnEnable() override { Record(Hook::OnEnable); }
    void Start() override { Record(Hook::Start); }
    void Update() override { Record(Hook::Update); }
    void LateUpdate() override { Record(Hook::LateUpdate); }
    void FixedUpdate() override { Record(Hook::FixedUpdate); }
    void OnDisable() override { Record(Hook::OnDisable); }
    void OnDestroy() override { Record(Hook::OnDestroy); }

private:
    void Record(Hook hook);
    std::array<std::function<void(LifecycleProbe&)>, static_cast<size_t>(Hook::kCount)> actions_;
};

// Adds a probe labelled `label` writing to `log`; `setup` runs before its Awake (to set actions).
LifecycleProbe& AddProbe(GameObject& obj, CallLog& log, std::string label,
                         const std::function<void(LifecycleProbe&)>& setup = {});

}  // namespace bulwark
