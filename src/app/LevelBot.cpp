#include "app/LevelBot.h"

#include <cmath>

#include "app/CastleSpendStrategy.h"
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
// A button on a panel still growing in moves under the finger: a player waits until it is
// about full size (its easing may overshoot a little).
bool Settled(const Button& button) {
    Vector3 scale = button.GetTransform().LossyScale();
    return scale.x > 0.95f && scale.x < 1.1f && scale.y > 0.95f && scale.y < 1.1f;
}

}  // namespace

LevelBot::LevelBot(int levels) : levels_(levels) {
    // The hero's finger goes down in the upper half, clear of every button of the levels.
    heroSettings_.fingerHome = {540, 1250};
    hero_ = std::make_unique<HeroFightStrategy>(heroInput_, heroSettings_);
    shop_ = std::make_unique<ShopStrategy>(heroSettings_.fingerHome);
}

LevelBot::~LevelBot() = default;

Button* LevelBot::FindButton(Engine& engine, const std::string& name) {
    if (!engine.HasActiveScene()) return nullptr;
    Scene& scene = engine.ActiveScene();
    for (size_t i = 0; i < scene.RootCount(); ++i) {
        if (!scene.Root(i).ActiveSelf()) continue;
        for (Button* b : scene.Root(i).GetComponentsInChildren<Button>())
            if (b->GetGameObject().Name() == name && b->interactable && b->GetComponent<RectTransform>() && Settled(*b))
                return b;
    }
    return nullptr;
}

std::vector<RawInputEvent> LevelBot::TapOn(Button& button, Engine& engine) {
    Rect r = button.GetComponent<RectTransform>()->ScreenRect();
    Vector2 at{r.x + r.width / 2, r.y + r.height / 2};
    nextActionAt_ = engine.GetTime().realTime + kPressPause;
    return {{RawInputEvent::Kind::PointerDown, at, Key::Space}, {RawInputEvent::Kind::PointerUp, at, Key::Space}};
}

Button* LevelBot::ButtonToPress(Engine& engine, const LevelObserver& observer) {
    double now = engine.GetTime().realTime;
    if (now < nextActionAt_) return nullptr;
    if (Button* retry = FindButton(engine, "Retry")) return retry;
    if (Button* next = FindButton(engine, "Next")) return observer.LevelsWon() < levels_ ? next : nullptr;
    if (Button* play = FindButton(engine, "Play")) return play;
    Button* start = FindButton(engine, "StartWave");
    if (!start) {
        startWaveSeenAt_ = -1;
        shoppedThisBreak_ = false;
        return nullptr;
    }
    if (startWaveSeenAt_ < 0) startWaveSeenAt_ = now;
    // Between waves, while it looks at the field: repair the castle, or upgrade it, while the coins allow.
    if (now - startWaveSeenAt_ < kBeforeWave) return CastleSpendStrategy::ButtonToPress(engine);
    // Then, once per break, a round of the shops before the wave is sent.
    if (!shoppedThisBreak_) {
        shoppedThisBreak_ = true;
        shop_->BeginBreak(engine.ActiveScene());
        if (shop_->Busy()) return nullptr;
    }
    startWaveSeenAt_ = -1;
    return start;
}

// One pointer serves the hero and the buttons: a press waits for a frame with the hero's
// finger lifted (lifting it first when it is down), and the finger goes down again after.
std::vector<RawInputEvent> LevelBot::Decide(Engine& engine, const LevelObserver& observer) {
    if (engine.HasActiveScene() && shop_->Busy())
        return Translate(shop_->Decide(engine.ActiveScene(), engine.GetTime().realTime));
    Button* button = ButtonToPress(engine, observer);
    std::vector<RawInputEvent> fight = HeroEvents(engine);
    if (!button) return Translate(fight);
    std::vector<RawInputEvent> out;
    if (fingerDown_) {
        fingerDown_ = false;
        // The start button is pressed next frame; a castle button is asked for again then.
        if (button->GetGameObject().Name() == "StartWave") startWaveSeenAt_ = engine.GetTime().realTime - kBeforeWave;
        out.push_back({RawInputEvent::Kind::PointerUp, heroInput_.LastPosition(), Key::Space});
    } else {
        out = TapOn(*button, engine);
    }
    for (const RawInputEvent& e : fight)  // the weapon keys still count
        if (e.kind == RawInputEvent::Kind::KeyDown || e.kind == RawInputEvent::Kind::KeyUp) out.push_back(e);
    return out;
}

std::vector<RawInputEvent> LevelBot::HeroEvents(Engine& engine) {
    if (!engine.HasActiveScene()) return {};
    hero_->Update(engine.ActiveScene(), engine.GetTime().scaledTime);
    return heroInput_.Drain();
}

std::vector<RawInputEvent> LevelBot::Translate(const std::vector<RawInputEvent>& events) {
    std::vector<RawInputEvent> out;
    for (const RawInputEvent& e : events) {
        switch (e.kind) {
            case RawInputEvent::Kind::PointerDown:
                if (fingerDown_) continue;
                fingerDown_ = true;
                break;
            case RawInputEvent::Kind::PointerMove:
                if (!fingerDown_) {
                    out.push_back({RawInputEvent::Kind::PointerDown, heroSettings_.fingerHome, Key::Space});
                    fingerDown_ = true;
                }
                break;
            case RawInputEvent::Kind::PointerUp:
                if (!fingerDown_) continue;
                fingerDown_ = false;
                break;
            default: break;
        }
        out.push_back(e);
    }
    return out;
}

}  // namespace bulwark
