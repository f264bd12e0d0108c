#pragma once

#include "platform/core/Vector3.h"
#include "platform/routines/Routine.h"
#include "platform/routines/RoutineScheduler.h"

namespace bulwark {

class NavMeshAgent;

// How long a hit's shove lasts.
inline constexpr float kPushDuration = 0.3f;

// The shove of a hit, shared by the movers: eases the agent from where it is now to `power`
// away (OutCirc, scaled time), moving it along the navmesh without touching its destination.
// The easing runs as a tween of its own: stopping this routine leaves it running to its end.
// When the easing is over the routine clears `*running`.
Routine AgentPush(NavMeshAgent* agent, Vector3 power, float duration, RoutineHandle* running);

}  // namespace bulwark
