#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/ScreenshotRun.h"
#include "castle/Building.h"
#include "castle/Castle.h"
#include "enemies/EnemyController.h"
#include "platform/camera/Camera.h"
#include "platform/content/SceneManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/SqlitePrefsStore.h"
#include "platform/render/MeshRenderer.h"
#include "platform/input/Input.h"
#include "platform/input/SyntheticInput.h"
#include "platform/ui/Image.h"
#include "support/BuiltScene.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::Picture;

// Level 1 played and photographed by the screenshot runner itself, so the test can look at
// the same engine afterwards and know where each thing should be on the picture.
class Level1ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnemyController::ResetStaticEvents();
        ASSERT_TRUE(test::LoadBuiltScene(engine, dir.Path(), 1, store));
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    Image& StartWaveButton() {
        GameObject* button = engine.ActiveScene().Find("LevelHud/Canvas/Gameplay/StartWave");
        EXPECT_NE(button, nullptr);
        return *button->GetComponent<Image>();
    }

    // Every building shows one of its parts' colours over that part's centre.
    void ExpectCastleShows(const Picture& picture) {
        Castle* castle = engine.ActiveScene().Find("Castle")->GetComponent<Castle>();
        ASSERT_NE(castle, nullptr);
        ASSERT_FALSE(castle->Buildings().empty());
        for (Building* building : castle->Buildings()) {
            bool seen = false;
            const GameObject& obj = building->GetGameObject();
            for (size_t i = 0; i < obj.ChildCount() && !seen; ++i) {
                const GameObject& part = obj.Child(i);
                const MeshRenderer* look = part.GetComponent<MeshRenderer>();
                if (!look || !part.ActiveInHierarchy()) continue;
                const Vector3 p = ScreenPoint(part.GetTransform().Position());
                seen = OnScreen(p, picture) &&
                       picture.ShareLike(static_cast<int>(p.x), static_cast<int>(p.y), 2, look->GetColor()) >= 0.5f;
            }
            EXPECT_TRUE(seen) << obj.Name() << " does not show on the picture";
        }
    }

    Picture Shoot(int frames) {
        AppOptions options;
        options.screenshot = (dir / "level1.png").string();
        options.frames = frames;
        std::string out, err;
        EXPECT_EQ(RunScreenshot(engine, options, out, err), 0) << err;
        return Picture::Load(options.screenshot);
    }

    static Vector3 ScreenPoint(const Vector3& world) { return Camera::Main()->WorldToScreenPoint(world); }
    static bool OnScreen(const Vector3& p, const Picture& pic) {
        return p.z > 0 && p.x >= 4 && p.y >= 4 && p.x < pic.width - 4 && p.y < pic.height - 4;
    }

    TempDir dir;
    std::unique_ptr<SqlitePrefsStore> store;
    Engine engine;
};

// After the level's countdown: the castle and the start-wave button. A tap on the button then
// sends the first wave; seven seconds on, its enemies are on the field and the button is gone.
TEST_F(Level1ScreenshotTest, CastleEnemiesAndTheStartWaveButtonShowTheirColoursWhereTheyAre) {
    Picture before = Shoot(240);
    ASSERT_FALSE(before.Empty());
    ASSERT_EQ(before.width, 540);
    ASSERT_EQ(before.height, 960);
    ExpectCastleShows(before);
    Image& button = StartWaveButton();
    ASSERT_TRUE(button.IsActiveAndEnabled()) << "the countdown should be over";
    const Rect rect = button.ScreenRect();
    const Vector2 c = rect.Center();
    const int cx = static_cast<int>(c.x), cy = static_cast<int>(c.y);
    // Its colour fills its rectangle around its label, and stops at its edge.
    EXPECT_GE(before.ShareLike(static_cast<int>(rect.x + 12), cy, 6, button.color), 0.95f);
    EXPECT_GE(before.ShareLike(static_cast<int>(rect.XMax() - 12), cy, 6, button.color), 0.95f);
    EXPECT_FALSE(test::LooksLike(before.At(cx, static_cast<int>(rect.YMax() + 30)), button.color));

    Input::Synthetic().Tap(c);
    Picture during = Shoot(420);
    ASSERT_FALSE(during.Empty());
    ExpectCastleShows(during);
    EXPECT_FALSE(button.IsActiveAndEnabled()) << "the wave began and hid the button";
    EXPECT_LT(during.ShareLike(static_cast<int>(rect.x + 12), cy, 6, button.color), 0.5f);

    // Enemies' heads show their colour where the enemies stand.
    int visible = 0, matched = 0;
    for (size_t r = 0; r < engine.ActiveScene().RootCount(); ++r)
        for (EnemyController* enemy : engine.ActiveScene().Root(r).GetComponentsInChildren<EnemyController>()) {
            const GameObject* head = enemy->GetGameObject().Find("Model/Head");
            if (!head) continue;
            const Vector3 p = ScreenPoint(head->GetTransform().Position());
            if (!OnScreen(p, during)) continue;
            ++visible;
            const Color colour = head->GetComponent<MeshRenderer>()->GetColor();
            if (during.ShareLike(static_cast<int>(p.x), static_cast<int>(p.y), 1, colour) >= 0.4f) ++matched;
        }
    EXPECT_GE(visible, 3) << "the first wave should be on the screen by now";
    EXPECT_GE(matched * 2, visible) << matched << " of " << visible << " enemies show their colour";
}

}  // namespace
}  // namespace bulwark
