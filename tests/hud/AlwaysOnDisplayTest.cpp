/*
 * Checks how an obstacle between the hero and the camera turns see-through and is put back. The
 * fixture builds a camera, a hero and the view check; the tests then place boxes on or off the
 * line between hero and camera, step whole frames and compare the shader and alpha of the
 * materials. Time is counted in frames because the view is tested only every tenth one, so a moved
 * box shows its effect no sooner than the next check. One test keeps its box off that line and
 * sets the alpha directly while a colour tween is running.
 */
#include <gtest/gtest.h>

#include "hud/AlphaChanger.h"
#include "hud/AlwaysOnDisplay.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace bulwark {
namespace {

constexpr int kObstacle = 7;

// A hero at the origin seen by a camera up and to the south, checking its view every 10 frames;
// obstacles are boxes on the obstacle layer, each with a child look of its own.
class AlwaysOnDisplayTest : public ::testing::Test {
protected:
    AlwaysOnDisplayTest() {
        GameObject& cam = scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 10, -10});
        cam.AddComponent<Camera>();
        hero = &scene.CreateObject("Hero");
        // The mask holds one bit per layer: 1 << 7 is 128, so a box on layer 0 is passed over by
        // the check.
        display = &hero->AddComponent<AlwaysOnDisplay>([](AlwaysOnDisplay& d) { d._layerMask = 1 << kObstacle; });
    }

    GameObject& Obstacle(const char* name, const Vector3& at, int layer = kObstacle) {
        GameObject& go = scene.CreateObject(name);
        go.SetLayer(layer);
        go.GetTransform().SetPosition(at);
        go.AddComponent<BoxCollider>([](BoxCollider& b) { b.size = {3, 3, 3}; });
        go.AddComponent<MeshRenderer>([](MeshRenderer& r) { r.materials = {Material{Color(0.5f, 0.4f, 0.3f, 1)}}; });
        scene.CreateObject("Moss", &go).AddComponent<MeshRenderer>();
        return go;
    }

    // One material left with another shader or alpha fails the whole object, so a child look that
    // was not switched along with its parent is caught too.
    static bool SeeThrough(const GameObject& go) {
        for (const MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>())
            for (const Material& m : r->materials)
                if (m.shader != "SeeThrough" || m.Alpha() != 0.5f) return false;
        return true;
    }
    static bool Opaque(const GameObject& go) {
        for (const MeshRenderer* r : go.GetComponentsInChildren<MeshRenderer>())
            for (const Material& m : r->materials)
                if (m.shader != "Standard" || m.Alpha() != 1.0f) return false;
        return true;
    }
    void MoveAway(GameObject& go) {
        go.GetTransform().SetPosition({40, 0, 40});
        // Brings physics up to date with the new position at once, so the next view check does not
        // meet the box at its old place.
        Physics::SyncTransforms();
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Field");
    GameObject* hero = nullptr;
    AlwaysOnDisplay* display = nullptr;
};

TEST_F(AlwaysOnDisplayTest, AnObstacleInTheWayTurnsSeeThroughAtTheNextCheckAndBackWhenTheViewClears) {
    GameObject& rock = Obstacle("Rock", {0, 5, -5});
    engine.StepFrames(9);
    EXPECT_TRUE(Opaque(rock)) << "the first check comes ten frames after activation";
    engine.StepFrames(1);
    EXPECT_TRUE(SeeThrough(rock));
    EXPECT_EQ(display->Obstacle(), rock.GetComponent<BoxCollider>());
    const Color kept = rock.GetComponent<MeshRenderer>()->GetColor();
    EXPECT_FLOAT_EQ(kept.r, 0.5f) << "only the alpha changes";
    // Checks fall on frames 20 and 30 here, which puts the next one on frame 40: nine frames after
    // the move the old look still stands, and the tenth restores it.
    engine.StepFrames(20);
    EXPECT_TRUE(SeeThrough(rock)) << "staying in the way changes nothing";
    MoveAway(rock);
    engine.StepFrames(9);
    EXPECT_TRUE(SeeThrough(rock));
    engine.StepFrames(1);
    EXPECT_TRUE(Opaque(rock));
    EXPECT_EQ(display->Obstacle(), nullptr);
}

TEST_F(AlwaysOnDisplayTest, OnlyTheNearestObstacleIsSeeThroughAndANewOneTakesItsPlace) {
    // Nearness counts from the hero: Near is about 4.2 units from the origin and Far about 9.9,
    // although Far is the closer one to the camera. House stands between them on the same line.
    GameObject& nearRock = Obstacle("Near", {0, 3, -3});
    GameObject& farRock = Obstacle("Far", {0, 7, -7});
    GameObject& house = Obstacle("House", {0, 5, -5}, 0);  // not on the obstacle layer
    engine.StepFrames(10);
    EXPECT_TRUE(SeeThrough(nearRock));
    EXPECT_TRUE(Opaque(farRock));
    EXPECT_TRUE(Opaque(house));
    MoveAway(nearRock);
    engine.StepFrames(10);
    EXPECT_TRUE(Opaque(nearRock));
    EXPECT_TRUE(SeeThrough(farRock));
}

TEST_F(AlwaysOnDisplayTest, ARunningColourAnimationEndsBeforeTheAlphaIsSet) {
    GameObject& rock = Obstacle("Rock", {8, 0, 8});  // out of the hero's view line
    MeshRenderer& look = *rock.GetComponent<MeshRenderer>();
    Tweens::Property(look, &MeshRenderer::GetColor, &MeshRenderer::SetColor, Color(1, 0, 0, 1), 5.0f);
    engine.StepFrames(1);
    AlphaChanger::ChangeAlpha(look, 0.25f);
    // Only one frame of the 5 second tween has run, yet the colour is already its full red target:
    // the tween is brought to its end, not merely stopped, and then the alpha is replaced.
    EXPECT_EQ(look.GetColor(), Color(1, 0, 0, 0.25f));
    // A tween still alive would write its own alpha of 1 during these frames.
    engine.StepFrames(10);
    EXPECT_FLOAT_EQ(look.GetColor().a, 0.25f);
    AlphaChanger::ChangeAlpha(look, 255);
    EXPECT_FLOAT_EQ(look.GetColor().a, 1) << "the byte scale's full alpha is fully opaque";
}

TEST_F(AlwaysOnDisplayTest, TheHeroGoingAwayPutsItsObstacleBack) {
    GameObject& rock = Obstacle("Rock", {0, 5, -5});
    engine.StepFrames(10);
    ASSERT_TRUE(SeeThrough(rock));
    hero->SetActive(false);
    // No frame is stepped before this, so the look has to be restored by the deactivation itself
    // and not by a later check.
    EXPECT_TRUE(Opaque(rock));
    hero->SetActive(true);
    engine.StepFrames(10);
    EXPECT_TRUE(SeeThrough(rock));
}

}  // namespace
}  // namespace bulwark
