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
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Picture.h"
#include "support/TempDir.h"

namespace bulwark {
namespace {

using test::Picture;

// Level 1 besieged and photographed by the screenshot runner itself, so the test can look at
// the same engine afterwards and know where each thing should be on the picture.
class Level1ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        EnemyController::ResetStaticEvents();
        PrefsOpenResult opened = SqlitePrefsStore::Open(dir / "prefs.sqlite3");
        ASSERT_TRUE(opened) << opened.error;
        store = std::move(opened.store);
        engine.SetPrefsStore(store.get());
        LoadErrors errors;
        ASSERT_TRUE(SceneManager::LoadSceneNow(engine, 1, errors)) << FormatErrors(errors);
    }
    void TearDown() override { EnemyController::ResetStaticEvents(); }

    // A HUD button at the bottom of a screen canvas, as the level's HUD places its buttons.
    Image& AddHudButton() {
        Scene& scene = engine.ActiveScene();
        GameObject& canvas = scene.CreateObject("Hud");
        canvas.AddComponent<Canvas>();
        GameObject& button = scene.CreateObject("StartWave", &canvas);
        button.AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = r.anchorMax = {0.5f, 0};
            r.anchoredPosition3D = {0, 220, 0};
            r.sizeDelta = {420, 150};
        });
        Image& image = button.AddComponent<Image>([](Image& i) {
            i.sprite = "button";
            i.color = Color{0.95f, 0.62f, 0.12f, 1};
        });
        button.AddComponent<Button>();
        return image;
    }

    Picture Shoot(int frames) {
        AppOptions options;
        options.screenshot = (dir / "level1.png").string();
        options.frames = frames;
        options.siege = true;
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

TEST_F(Level1ScreenshotTest, CastleEnemiesAndHudButtonShowTheirColoursWhereTheyAre) {
    Image& button = AddHudButton();
    Picture picture = Shoot(420);  // seven seconds: the first wave is on its way to the castle
    ASSERT_FALSE(picture.Empty());
    ASSERT_EQ(picture.width, 540);
    ASSERT_EQ(picture.height, 960);

    // Every building shows one of its parts' colours over that part's centre.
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

    // Enemies' heads show their colour where the enemies stand.
    int visible = 0, matched = 0;
    for (size_t r = 0; r < engine.ActiveScene().RootCount(); ++r)
        for (EnemyController* enemy : engine.ActiveScene().Root(r).GetComponentsInChildren<EnemyController>()) {
            const GameObject* head = enemy->GetGameObject().Find("Model/Head");
            if (!head) continue;
            const Vector3 p = ScreenPoint(head->GetTransform().Position());
            if (!OnScreen(p, picture)) continue;
            ++visible;
            const Color colour = head->GetComponent<MeshRenderer>()->GetColor();
            if (picture.ShareLike(static_cast<int>(p.x), static_cast<int>(p.y), 1, colour) >= 0.4f) ++matched;
        }
    EXPECT_GE(visible, 3) << "the first wave should be on the screen by now";
    EXPECT_GE(matched * 2, visible) << matched << " of " << visible << " enemies show their colour";

    // The button's colour fills its rectangle (its rounded corners aside).
    const Rect rect = button.ScreenRect();
    const Vector2 c = rect.Center();
    EXPECT_GE(picture.ShareLike(static_cast<int>(c.x), static_cast<int>(c.y), 20, button.color), 0.95f);
    EXPECT_FALSE(test::LooksLike(picture.At(static_cast<int>(rect.XMax() + 30), static_cast<int>(c.y)), button.color));
}

}  // namespace
}  // namespace bulwark
