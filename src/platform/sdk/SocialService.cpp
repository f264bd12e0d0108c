/*
 * Finds the social app-events SDK through the current engine, giving nullptr if engine, service or
 * SDK is absent.
 */
#include "platform/sdk/SocialService.h"

#include "platform/core/Engine.h"

namespace bulwark {

SocialAppEvents* SocialService::Current() {
    Engine* engine = Engine::CurrentOrNull();
    if (!engine) return nullptr;
    SocialService* service = engine->FindSystem<SocialService>();
    return service ? service->Sdk() : nullptr;
}

}  // namespace bulwark
