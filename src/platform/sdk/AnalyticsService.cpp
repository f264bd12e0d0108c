/*
 * Finds the analytics SDK through the current engine, giving nullptr if the engine, service or SDK
 * is absent.
 */
#include "platform/sdk/AnalyticsService.h"

#include "platform/core/Engine.h"

namespace bulwark {

Analytics* AnalyticsService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    AnalyticsService* service = engine->FindSystem<AnalyticsService>();
    return service ? service->Sdk() : nullptr;
}

}  // namespace bulwark

