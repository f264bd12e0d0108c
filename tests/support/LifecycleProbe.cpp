/*
 * Records lifecycle calls as text and lets a test run code inside them. The hook overrides lead to
 * Record, which logs before it runs the action set through On, so an entry precedes whatever its
 * action triggers.
 */
#include "support/LifecycleProbe.h"

#include "platform/core/GameObject.h"

namespace bulwark {

std::vector<std::string> CallLog::Take() {
    std::vector<std::string> out = std::move(calls_);
    // A moved-from vector has no specified contents, so it is cleared explicitly.
    calls_.clear();
    return out;
}

const char* HookName(Hook hook) {
    // Indexed by Hook, so the order must match the enum; kCount has no name here.
    static constexpr const char* kNames[] = {"Awake",      "OnEnable",    "Start",     "Update",
                                             "LateUpdate", "FixedUpdate", "OnDisable", "OnDestroy"};
    return kNames[static_cast<size_t>(hook)];
}

LifecycleProbe& LifecycleProbe::On(Hook hook, std::function<void(LifecycleProbe&)> action) {
    actions_[static_cast<size_t>(hook)] = std::move(action);
    return *this;
}

void LifecycleProbe::Record(Hook hook) {
    if (log) log->Add(label + "." + HookName(hook));
    // Copied: the action may replace itself.
    if (auto action = actions_[static_cast<size_t>(hook)]) action(*this);
}

LifecycleProbe& AddProbe(GameObject& obj, CallLog& log, std::string label,
                         const std::function<void(LifecycleProbe&)>& setup) {
    return obj.AddComponent<LifecycleProbe>([&](LifecycleProbe& p) {
        p.log = &log;
        p.label = std::move(label);
        if (setup) setup(p);
    });
}

}  // namespace bulwark
