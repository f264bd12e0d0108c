#include "app/LevelBot.h"

#include "app/LevelObserver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace bulwark {

namespace {
// A player's pace: a beat between presses, and a look at the field before each wave.
constexpr double kPressPause = 0.5;
constexpr double kBeforeWave = 1.5;
}  // namespace

Button* LevelBot::FindButton(Engine& engine, const std::string& name) {
    if (!engine.HasActiveScene()) return nullptr;
    Scene& scene = engine.ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (!scene.Root(i).ActiveSelf()) continue;
        for (Button* b : scene.Root(i).GetComponentsInChildren<Button>())
            if (b->GetGameObject().Name() == name && b->interactable && b->GetComponent<RectTransform>()) return b;
    }
    return nullptr;
}

std::vector<RawInputEvent> LevelBot::TapOn(Button& button, Engine& engine) {
    Rect r = button.GetComponent<RectTransform>()->ScreenRect();
    Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    nextActionAt_ = engine.GetTime().realTime + kPressPause;
    return {{RawInputEvent::Kind::PointerDown, at, Key::Space}, {RawInputEvent::Kind::PointerUp, at, Key::Space}};
}

std::vector<RawInputEvent> LevelBot::Decide(Engine& engine, const LevelObserver& observer) {
    double now = engine.GetTime().realTime;
    if (now < nextActionAt_) return {};
    if (Button* retry = FindButton(engine, "Retry")) return TapOn(*retry, engine);
    if (Button* next = FindButton(engine, "Next")) {
        if (observer.LevelsWon() < levels_) return TapOn(*next, engine);
        return {};
    }
    if (Button* play = FindButton(engine, "Play")) return TapOn(*play, engine);
    Button* start = FindButton(engine, "StartWave");
    if (!start) {
        startWaveSeenAt_ = -1;
        return {};
    }
    if (startWaveSeenAt_ < 0) startWaveSeenAt_ = now;
    if (now - startWaveSeenAt_ < kBeforeWave) return {};
    startWaveSeenAt_ = -1;
    return TapOn(*start, engine);
}

}  // namespace bulwark
