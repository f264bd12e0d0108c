/*
 * Gives the hero strategy the engine's input feed once, then passes it the active scene and scaled
 * clock each frame.
 */
#include "app/AutoplayBot.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace bulwark {

AutoplayBot::AutoplayBot(Engine& engine, HeroFightStrategy::Settings heroSettings)
    : engine_(engine), heroFight_(engine.System<InputSystem>().Feed(), heroSettings) {}

void AutoplayBot::BeforeFrame() { heroFight_.Update(engine_.ActiveScene(), engine_.GetTime().scaledTime); }

}  // namespace bulwark
