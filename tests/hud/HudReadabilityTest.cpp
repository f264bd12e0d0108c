#include <gtest/gtest.h>

#include <string>

#include "hud/SafaArea.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScreenSystem.h"
#include "platform/ui/Text.h"

namespace bulwark {
namespace {

// Every scene of the game at the 1080 x 1920 reference screen, its objects walked whether
// active or not.
class HudReadabilityTest : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override {
        engine.SetPrefsStore(&prefs);
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        ASSERT_LT(GetParam(), SceneManager::SceneCountInBuildSettings());
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, GetParam(), errors)) << FormatErrors(errors);
        engine.StepFrames(1);
    }

    template <class T>
    std::vector<T*> All() {
        std::vector<T*> out;
        const Scene& scene = engine.ActiveScene();
        for (size_t i = 0; i < scene.RootCount(); ++i)
            for (T* t : scene.Root(i).GetComponentsInChildren<T>(true)) out.push_back(t);
        return out;
    }

    MemoryPrefsStore prefs;
    Engine engine;
};

TEST_P(HudReadabilityTest, NoTextIsSmallerThan28Pixels) {
    for (const Text* text : All<Text>())
        EXPECT_GE(text->fontSize, 28) << text->GetGameObject().Path() << " reads \"" << text->text << "\"";
}

// The thumb steers anywhere in the lower third of the screen: what the player reads during a
// fight stays above it. Buttons (and what they carry) are there to be pressed, between waves.
TEST_P(HudReadabilityTest, ReadOutsOnTheScreenKeepClearOfTheBottomThird) {
    const float bottomThird = 1920.0f / 3;
    int seen = 0;
    for (const Graphic* g : All<Graphic>()) {
        const GameObject& obj = g->GetGameObject();
        const Canvas* canvas = Canvas::RootOf(obj);
        if (!canvas || canvas->IsWorldSpace() || obj.GetComponentInParent<Button>()) continue;
        const std::string path = obj.Path();
        if (path.find("LevelHud/Canvas/Gameplay/") != 0) continue;  // the fighting HUD
        ++seen;
        const Rect r = g->ScreenRect();
        if (r.width <= 0 || r.height <= 0) continue;  // hidden by a scale of 0
        EXPECT_GE(r.y, bottomThird) << path << " reaches down to " << r.y;
    }
    if (GetParam() > 0) {
        EXPECT_GT(seen, 3) << "the level HUD's read-outs were found";
    }
}

// Notches and rounded corners cover the screen's edges: all but a backdrop lies on a panel
// fitted to the safe area.
TEST_P(HudReadabilityTest, EveryScreenCanvasLaysItsContentOnTheSafeArea) {
    for (const Graphic* g : All<Graphic>()) {
        const GameObject& obj = g->GetGameObject();
        const Canvas* canvas = Canvas::RootOf(obj);
        if (!canvas || canvas->IsWorldSpace() || obj.Name() == "Backdrop") continue;
        EXPECT_NE(obj.GetComponentInParent<SafaArea>(), nullptr) << obj.Path();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, HudReadabilityTest, ::testing::Range(0, 9),
                         [](const ::testing::TestParamInfo<int>& info) { return "Scene" + std::to_string(info.param); });

}  // namespace
}  // namespace bulwark
