#pragma once

#include <memory>

#include "castle/Building.h"
#include "castle/Castle.h"
#include "combat/DamageReciever.h"
#include "enemies/EnemyController.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"

namespace bulwark::bench {

// Level 1 loaded through the game's own loader, with its buildings made unbreakable, so a
// siege benchmark can run for as long as it measures.
struct SiegeLevel {
    MemoryPrefsStore prefs;
    std::unique_ptr<Engine> engine = std::make_unique<Engine>();
    Castle* castle = nullptr;

    // `resetStatics` false keeps the enemies' static event listeners of a level loaded before.
    bool Load(bool resetStatics = true) {
        if (resetStatics) EnemyController::ResetStaticEvents();
        engine->SetPrefsStore(&prefs);
        LoadErrors errors;
        if (!SceneManager::LoadSceneNow(*engine, 1, errors)) return false;
        castle = engine->ActiveScene().Find("Castle")->GetComponent<Castle>();
        engine->StepFrames(1);
        for (Building* b : castle->Buildings()) b->DamageReciever()->ChangeHealth(1'000'000'000);
        return true;
    }
    ~SiegeLevel() {
        engine.reset();
        EnemyController::ResetStaticEvents();
    }
};

}  // namespace bulwark::bench
