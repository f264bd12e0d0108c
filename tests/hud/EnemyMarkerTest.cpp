/*
 * Checks the markers that point from the edge of the HUD towards enemies out of view. An enemy is
 * placed through the camera's viewport, its marker turns that place into HUD units, and the result
 * is clamped to a border, turned towards the enemy and shown or hidden with a scale animation.
 * Some tests call the marker's calculations directly, while others step frames so that animation,
 * pooling and canvas size take part. The HUD rectangle has to be made before a marker, which is
 * bound to it and to one enemy. The last test covers the creator that hands markers out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

#include "enemies/EnemyController.h"
#include "enemies/EnemyPool.h"
#include "hud/EnemyMarker.h"
#include "hud/EnemyMarkersCreator.h"
#include "hud/FrameCanvasSize.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSystem.h"
#include "support/SiegeScene.h"

namespace bulwark {
namespace {

// A camera at the origin looking north over a 1080 x 1920 screen, a HUD rectangle of the given
// size at the canvas's lower-left corner, and enemies that stand where they are put (no
// castle to walk to). Markers grow in and swell out linearly.
class EnemyMarkerTest : public ::testing::Test {
protected:
    EnemyMarkerTest() {
        engine.System<ScreenSystem>().SetResolution(1080, 1920);
        camera = &siege.scene.CreateObject("Camera").AddComponent<Camera>();
        GameObject& canvas = siege.scene.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        hudObject = &siege.scene.CreateObject("Hud", &canvas);
        pool = &siege.AddPool();
    }

    // Call this once per test and before MakeMarker: the HUD object has no rectangle until then.
    // With anchors and pivot at the lower-left corner, HUD coordinates run from (0, 0) to (width,
    // height).
    RectTransform& Hud(float width, float height) {
        auto& rect = hudObject->AddComponent<RectTransform>([&](RectTransform& r) {
            r.anchorMin = r.anchorMax = r.pivot = {0, 0};
            r.sizeDelta = {width, height};
        });
        return rect;
    }

    // The anchors sit at the HUD's lower-left corner, so a marker's anchored position can be
    // compared directly with HUD coordinates. The image field is overwritten on each call and
    // refers to the newest marker only. The size may be left null; markers given the same object
    // share its reading.
    EnemyMarker& MakeMarker(RectTransform& hud, EnemyController& enemy, std::shared_ptr<FrameCanvasSize> size = nullptr) {
        GameObject& go = siege.scene.CreateObject("Marker", hudObject);
        go.AddComponent<RectTransform>([](RectTransform& r) {
            r.anchorMin = r.anchorMax = {0, 0};
            r.sizeDelta = {60, 60};
        });
        image = &go.AddComponent<Image>();
        EnemyMarker& marker = go.AddComponent<EnemyMarker>([&](EnemyMarker& m) {
            m._markerImage = image;
            m._showEase = m._hideEase = Ease::Linear;
        });
        marker.Init(hud, enemy, std::move(size));
        return marker;
    }

    // An enemy whose viewport point is v (x and y across the view, z its depth).
    EnemyController& EnemyAtViewport(const Vector3& v) {
        // Values outside 0 to 1 lie off screen, and a negative depth lies behind the camera.
        const Vector3 at = camera->ViewportToWorldPoint(v);
        EnemyController& enemy = siege.Spawn(*pool, at);
        enemy.GetTransform().SetPosition(at);  // points off the floor too
        return enemy;
    }

    static Vector3 Position(const EnemyMarker& m) { return m.GetComponent<RectTransform>()->anchoredPosition3D; }

    // Declared ahead of the siege scene, which is built from it; members are initialised in the
    // order of their declaration.
    Engine engine;
    test::SiegeScene siege{engine};
    Camera* camera = nullptr;
    GameObject* hudObject = nullptr;
    EnemyPool* pool = nullptr;
    Image* image = nullptr;
};

TEST_F(EnemyMarkerTest, AnEnemyLeftOfTheScreenIsMarkedAtTheLeftBorderPointingAtIt) {
    RectTransform& hud = Hud(1080, 1920);
    // Dividing by the HUD's size makes the expected HUD point plain numbers: x is -300, y is 500
    // and the depth is 20.
    EnemyController& enemy = EnemyAtViewport({-300.0f / 1080, 500.0f / 1920, 20});
    EnemyMarker& marker = MakeMarker(hud, enemy);
    const Vector3 p = marker.GetTargetScreenPoint();
    EXPECT_NEAR(p.x, -300, 0.05f);
    EXPECT_NEAR(p.y, 500, 0.05f);
    EXPECT_NEAR(p.z, 20, 1e-3f);
    // Called directly instead of stepping a frame, so the enemy cannot move between the point read
    // above and the placing. With a border of 25, x is clamped from -300 to 25, while 500 is
    // within range and stays.
    marker.LateUpdate();
    const Vector3 at = Position(marker);
    EXPECT_NEAR(at.x, 25, 1e-3f);
    EXPECT_NEAR(at.y, 500, 0.05f);
    EXPECT_EQ(at.z, 0);
    const Vector3 up = marker.GetTransform().Up();
    // The direction runs from the HUD's centre (540, 960) to the unclamped point: -300 - 540 is
    // -840 and 500 - 960 is -460. The depth of 20 stays in as z.
    const Vector3 expected = Vector3(-840, -460, 20).Normalized();
    EXPECT_NEAR(up.x, expected.x, 1e-4f);
    EXPECT_NEAR(up.y, expected.y, 1e-4f);
    EXPECT_NEAR(up.z, expected.z, 1e-4f);
    EXPECT_TRUE(marker.IsShown());
}

// Markers read their canvas's size once a frame between them: a resized screen shows in every
// marker's place from the next frame.
TEST_F(EnemyMarkerTest, MarkersSharingTheCanvasSizeFollowAResizedScreenFromTheNextFrame) {
    hudObject->Parent()->GetComponent<Canvas>()->referenceResolution = {0, 0};  // canvas units are pixels
    auto& hud = hudObject->AddComponent<RectTransform>([](RectTransform& r) {
        // Stretched over the whole canvas, so the HUD's size follows the screen; the fixed
        // rectangle from Hud would not.
        r.anchorMin = r.pivot = {0, 0};
        r.anchorMax = {1, 1};
        r.sizeDelta = {0, 0};
    });
    auto shared = std::make_shared<FrameCanvasSize>(&hud);
    EnemyMarker& right = MakeMarker(hud, EnemyAtViewport({1.3f, 0.5f, 10}), shared);
    EnemyMarker& left = MakeMarker(hud, EnemyAtViewport({-0.2f, 0.5f, 10}), shared);
    // The same shape of screen, smaller: the enemies stay where they are in the view.
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{720, 1280}}) {
        engine.System<ScreenSystem>().SetResolution(width, height);
        // The shared size is read once a frame, so the new resolution needs a frame to reach the
        // markers. The right one then goes from 1055 to 695, and the left one stays at 25.
        engine.StepFrames(1);
        SCOPED_TRACE(width);
        EXPECT_NEAR(Position(right).x, width - 25.0f, 0.05f);
        EXPECT_NEAR(Position(right).y, height * 0.5f, 0.5f);
        EXPECT_NEAR(Position(left).x, 25, 0.05f);
        EXPECT_NEAR(Position(left).y, height * 0.5f, 0.5f);
    }
}

TEST_F(EnemyMarkerTest, AnEnemyBehindTheCameraIsMirroredIntoTheCorner) {
    // Deliberately not the screen's 1080 x 1920, so the numbers show that viewport points are
    // scaled by the HUD's size.
    RectTransform& hud = Hud(1000, 2000);
    EnemyController& enemy = EnemyAtViewport({0.3f, 0.6f, -12});
    // Makes sure that the camera's two conversions undo each other behind it too; the expected
    // point below relies on that.
    ASSERT_NEAR(camera->WorldToViewportPoint(enemy.GetTransform().Position()).x, 0.3f, 1e-4f);
    EnemyMarker& marker = MakeMarker(hud, enemy);
    // Scaled to the HUD the point is (300, 1200, -12), and a negative depth flips all three signs.
    // Both coordinates are then below the border, which puts the marker in the lower-left corner
    // at (25, 25).
    const Vector3 p = marker.GetTargetScreenPoint();
    EXPECT_NEAR(p.x, -300, 0.05f);
    EXPECT_NEAR(p.y, -1200, 0.05f);
    EXPECT_NEAR(p.z, 12, 1e-3f);
    marker.LateUpdate();
    EXPECT_NEAR(Position(marker).x, 25, 1e-3f);
    EXPECT_NEAR(Position(marker).y, 25, 1e-3f);
}

TEST_F(EnemyMarkerTest, TheScreenEdgeItselfCountsAsOffScreen) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyMarker& marker = MakeMarker(hud, EnemyAtViewport({0.5f, 0.5f, 10}));
    struct Case {
        Vector3 point;
        bool visible;
    };
    // Both bounds are exclusive: 0, 1080 and 1920 are off screen, while 0.5 and 1919.5 are on it.
    // The depth plays no part, as the last row with z at -5 shows.
    for (const Case& c : {Case{{0, 500, 5}, false}, Case{{0.5f, 500, 5}, true}, Case{{1080, 500, 5}, false},
                          Case{{540, 1920, 5}, false}, Case{{540, 1919.5f, -5}, true}}) {
        EXPECT_EQ(marker.IsVisible(c.point), c.visible) << c.point.x << ", " << c.point.y;
    }
    // 2000 is cut to 1080 - 25, -40 is raised to 25, and the depth is dropped.
    const Vector3 clamped = marker.GetClampedScreenPosition({2000, -40, 7});
    EXPECT_EQ(clamped, Vector3(1055, 25, 0));
}

TEST_F(EnemyMarkerTest, AnEnemyOnScreenAtTheFirstFrameSwellsOutOnceAndStaysHidden) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyMarker& marker = MakeMarker(hud, EnemyAtViewport({0.5f, 0.5f, 10}));
    // A marker counts as not shown from the moment it starts to hide, while its image stays
    // enabled until the swell is over.
    engine.StepFrames(1);
    EXPECT_FALSE(marker.IsShown());
    // The swell goes linearly from 1 to 1.5 in half a second, so a quarter of a second gives 1.25.
    engine.AdvanceSeconds(0.25f);
    EXPECT_NEAR(marker.GetTransform().LocalScale().x, 1.25f, 0.02f);  // halfway to the swell
    EXPECT_TRUE(image->Enabled());
    engine.AdvanceSeconds(0.3f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1.5f);  // stays swollen until shown again
    // The enemy is still in view, and a further second must not start the swell again.
    engine.AdvanceSeconds(1);
    EXPECT_FALSE(image->Enabled());
}

TEST_F(EnemyMarkerTest, AnEnemyDyingOffScreenSwellsOutAndGrowsInAtTheBorderOnItsNextLife) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyController& enemy = EnemyAtViewport({-0.2f, 0.5f, 10});
    EnemyMarker& marker = MakeMarker(hud, enemy);
    engine.StepFrames(2);
    EXPECT_TRUE(marker.IsShown());
    EXPECT_TRUE(image->Enabled());
    // Death alone hides the marker, since the enemy is still out of view on the left.
    siege.Kill(enemy);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(image->Enabled());
    const Vector3 left = Position(marker);
    // The pool hands the same enemy out again, off screen on the right this time.
    EnemyController& again = EnemyAtViewport({1.3f, 0.5f, 10});
    // The rest of the test means something only if the pool reused this enemy, because the marker
    // is bound to it.
    ASSERT_EQ(&again, &enemy);
    engine.StepFrames(1);
    EXPECT_TRUE(image->Enabled());
    // The last hide left the scale at 1.5, so a value this small shows that growing starts from
    // zero and not from where the swell ended.
    EXPECT_LT(marker.GetTransform().LocalScale().x, 0.1f);  // growing in from nothing
    // 1.3 of 1080 is 1404, which the border cuts to 1055.
    EXPECT_NEAR(Position(marker).x, 1055, 1e-3f);
    EXPECT_NE(Position(marker).x, left.x);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(marker.GetTransform().LocalScale().x, 1);
}

TEST_F(EnemyMarkerTest, ThePointerSitsOnTheMarkersRimTowardsTheEnemyAndShowsWithIt) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyController& enemy = EnemyAtViewport({-0.2f, 0.5f, 10});  // on the floor: it stays there
    EnemyMarker& marker = MakeMarker(hud, enemy);
    GameObject& tip = siege.scene.CreateObject("Pointer", &marker.GetGameObject());
    tip.AddComponent<RectTransform>();
    marker._pointer = &tip.AddComponent<Image>();
    marker._pointerDistance = 30;
    engine.StepFrames(1);
    const Vector3 at = tip.GetComponent<RectTransform>()->anchoredPosition3D;
    const Vector3 p = marker.GetTargetScreenPoint();  // where the frame left the enemy
    // The depth is left out, so the pointer is a full 30 units away within the HUD's plane. An
    // enemy at -0.2 is at x = -216, which is 756 left of the centre at the same height, so the
    // pointer sits near (-30, 0).
    const Vector3 towards = Vector3(p.x - 540, p.y - 960, 0).Normalized() * 30.0f;
    EXPECT_LT(towards.x, -20) << "the enemy is off the left edge";
    EXPECT_NEAR(at.x, towards.x, 1e-3f);
    EXPECT_NEAR(at.y, towards.y, 1e-3f);
    EXPECT_TRUE(marker._pointer->Enabled());
    siege.Kill(enemy);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(image->Enabled());
    EXPECT_FALSE(marker._pointer->Enabled());
}

// A marker of an enemy standing still off screen is left where it was; whatever places it (the
// enemy, the camera, its layout fields, its own turn) changing places it again in that frame.
TEST_F(EnemyMarkerTest, AMarkerOfAStillEnemyIsPlacedAgainWhenAnythingPlacingItChanges) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyController& enemy = EnemyAtViewport({-0.2f, 0.4f, 10});
    EnemyMarker& marker = MakeMarker(hud, enemy);
    GameObject& tip = siege.scene.CreateObject("Pointer", &marker.GetGameObject());
    RectTransform& tipRect = tip.AddComponent<RectTransform>();
    marker._pointer = &tip.AddComponent<Image>();
    // Works out the expected placement from the current camera, enemy and layout fields on each
    // call, so a changed border or pointer distance enters the expectation by itself.
    auto expectPlaced = [&](const char* after) {
        SCOPED_TRACE(after);
        const Vector3 p = marker.GetTargetScreenPoint();
        const Vector3 at = Position(marker);
        EXPECT_NEAR(at.x, std::clamp(p.x, marker._border, 1080 - marker._border), 1e-3f);
        EXPECT_NEAR(at.y, std::clamp(p.y, marker._border, 1920 - marker._border), 1e-3f);
        const Vector3 up = Vector3(p.x - 540, p.y - 960, p.z).Normalized();
        EXPECT_NEAR(Vector3::Distance(marker.GetTransform().Up(), up), 0, 1e-4f);
        // The marker's up vector already points at the enemy; without its z and made unit length
        // again, it gives the direction of the rim.
        const Vector3 rim = Vector3(up.x, up.y, 0).Normalized() * marker._pointerDistance;
        EXPECT_NEAR(Vector3::Distance(tipRect.anchoredPosition3D, rim), 0, 1e-3f);
    };
    // The changes add up: none is undone before the next, so the later rows also run with the
    // moved enemy and the turned camera. The first row changes nothing and sets the baseline.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"still", [] {}},
        {"the enemy moved", [&] { enemy.GetTransform().SetPosition(camera->ViewportToWorldPoint({-0.3f, 0.7f, 10})); }},
        {"the camera turned", [&] { camera->GetTransform().SetRotation(Quaternion::Euler({0, 5, 0})); }},
        {"the border changed", [&] { marker._border = 60; }},
        {"the pointer's distance changed", [&] { marker._pointerDistance = 45; }},
        {"someone turned the marker", [&] { marker.GetTransform().SetRotation(Quaternion::Identity()); }},
    };
    engine.AdvanceSeconds(1);  // shown and grown
    for (const auto& [name, change] : changes) {
        change();
        // One frame only, so a marker that reacts later than the frame of the change fails here.
        engine.StepFrames(1);
        expectPlaced(name);
        // Nothing changes during these frames, so a marker left alone must still be in its right
        // place afterwards.
        engine.StepFrames(3);
        expectPlaced(name);
    }
}

// A pool makes an enemy and hands it out at once: its first life begins before its marker's
// first frame.
TEST_F(EnemyMarkerTest, AMarkerMadeAsItsEnemyIsHandedOutStillHidesForAnEnemyOnScreen) {
    RectTransform& hud = Hud(1080, 1920);
    EnemyController& enemy = EnemyAtViewport({0.5f, 0.5f, 10});
    EnemyMarker& marker = MakeMarker(hud, enemy);
    // Raised by hand after the marker is bound but before any frame has run, the order in which a
    // pool's first hand-out happens. The rebirth must not keep the marker from hiding, which is
    // over within 0.6 seconds.
    enemy.OnReborned.Invoke(&enemy);
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(marker.IsShown());
    EXPECT_FALSE(image->Enabled());
}

TEST_F(EnemyMarkerTest, TheCreatorGivesEveryNewEnemyOneMarkerKeptThroughItsLives) {
    RectTransform& hud = Hud(1080, 1920);
    // The creator is given only a pointer to this template, so it has to live for as long as
    // enemies are spawned.
    CodeTemplate markerTemplate("Marker", [](GameObject& go) {
        go.AddComponent<RectTransform>();
        Image& img = go.AddComponent<Image>();
        go.AddComponent<EnemyMarker>([&](EnemyMarker& m) { m._markerImage = &img; });
    });
    auto& creator = siege.scene.CreateObject("Markers").AddComponent<EnemyMarkersCreator>([&](EnemyMarkersCreator& c) {
        c._canvas = &hud;
        c._markerPrefab = &markerTemplate;
    });
    EnemyController& first = siege.Spawn(*pool, {0, 0, 5});
    siege.Spawn(*pool, {1, 0, 5});
    // No frame has been stepped since the spawns, so the markers must have been made during the
    // spawning itself.
    ASSERT_EQ(creator.Markers().size(), 2u);
    EXPECT_EQ(&creator.Markers()[0]->GetGameObject().Parent()->GetTransform(), &hud.GetTransform());
    siege.Kill(first);
    // Gives the dead enemy time to return to the pool before the next spawn asks for one.
    engine.StepFrames(2);
    siege.Spawn(*pool, {0, 0, 5});
    EXPECT_EQ(creator.Markers().size(), 2u) << "a pooled enemy's next life keeps its marker";
}

}  // namespace
}  // namespace bulwark
