/*
 * Moves an agent with a tween from 0 to 1 while the coroutine waits for that tween to end.
 */
#include "enemies/AgentPush.h"

#include <memory>
#include <utility>

#include "platform/core/Mathf.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/tween/Tweens.h"

namespace bulwark {

Routine AgentPush(NavMeshAgent* agent, Vector3 power, float duration, RoutineHandle* running) {
    const Vector3 start = agent->GetTransform().Position();
    const Vector3 end = start + power;
    auto progress = std::make_shared<float>(0.0f);
    // The tween can outlive the agent, so the raw pointer is used only after this watch confirms
    // it.
    LifeWatch agentLife = agent->Life();
    Tween animation = Tweens::To<float>(
        [progress] { return *progress; },
        [progress, agent, agentLife, start, end](const float& value) {
            *progress = value;
            // A dead enemy's agent is disabled: it is not pushed.
            if (!agentLife.IsAlive() || !agent->IsActiveAndEnabled()) return;
            Vector3 step = start + (end - start) * Mathf::Clamp01(value);
            // Move takes an offset, so each step covers the gap from the agent's present place:
            // with the eased point 1.5 along and the agent at 1.2, it moves 0.3.
            agent->Move(step - agent->GetTransform().Position());
        },
        1.0f, duration);
    animation.SetEase(Ease::OutCirc);
    WaitUntil finished{[animation] { return !animation.IsActive(); }};
    co_await std::move(finished);
    *running = {};
}

}  // namespace bulwark
