/*
 * Keeps its object across scene loads and flushes analytics on quit.
 */
#include "foundation/EventsBuffer.h"

#include "platform/content/Reflection.h"
#include "platform/core/Engine.h"
#include "platform/sdk/AnalyticsService.h"

namespace bulwark {

void EventsBuffer::Awake() { DontDestroyOnLoad(GetGameObject()); }

void EventsBuffer::OnApplicationQuit() {
    // Without a current analytics service there is nothing to flush.
    if (Analytics* analytics = AnalyticsService::Current()) analytics->Flush();
}

BULWARK_COMPONENT(EventsBuffer)

}  // namespace bulwark
