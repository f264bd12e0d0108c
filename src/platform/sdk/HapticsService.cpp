/*
 * Finds the haptics library through the current engine, giving nullptr if engine, service or
 * library is absent.
 */
#include "platform/sdk/HapticsService.h"

#include "platform/core/Engine.h"

namespace bulwark {

Haptics* HapticsService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    HapticsService* service = engine->FindSystem<HapticsService>();
    return service ? service->Sdk() : nullptr;
}

}  // namespace bulwark
