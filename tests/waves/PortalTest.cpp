/*
 * Drives a portal through growing, shrinking and being switched off from outside, reading its x
 * scale and active flag after fixed stretches of engine time. The portal takes 0.5 s to appear, so
 * waits of 0.6 s let a change finish and shorter ones stop it midway. The last test covers which
 * transform enemies are to come out at.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "waves/Portal.h"

namespace bulwark {
namespace {

class PortalTest : public ::testing::Test {
protected:
    float Scale() const { return portal->GetTransform().LocalScale().x; }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Portals");
    Portal* portal = &scene.CreateObject("Portal").AddComponent<Portal>([](Portal& p) { p._appearDuration = 0.5f; });
};

TEST_F(PortalTest, ShowOnAShrinkingPortalRestartsItFromZero) {
    EXPECT_FALSE(portal->GetGameObject().ActiveSelf());
    portal->Show();
    engine.AdvanceSeconds(0.6f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
    portal->Hide();
    engine.AdvanceSeconds(0.25f);
    ASSERT_LT(Scale(), 1.0f);
    ASSERT_GT(Scale(), 0.0f);
    portal->Show();
    // The scale drops to zero at once instead of growing on from its half-shrunk size.
    EXPECT_EQ(Scale(), 0.0f);
    engine.AdvanceSeconds(0.6f);
    // The wait outlasts what was left of the shrink, so a leftover shrink would have deactivated
    // the portal by now.
    EXPECT_TRUE(portal->GetGameObject().ActiveSelf()) << "the old shrink does not close it";
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PortalTest, AHidingPortalDeactivatedMidwayEndsClosed) {
    portal->Show();
    engine.AdvanceSeconds(0.6f);
    portal->Hide();
    engine.AdvanceSeconds(0.1f);
    // Deactivated a fifth of the way in, the shrink must not stay half done or disturb the next
    // Show.
    portal->GetGameObject().SetActive(false);
    engine.StepFrames(2);
    EXPECT_EQ(Scale(), 0.0f) << "the shrink jumps to its end";
    portal->Show();
    engine.AdvanceSeconds(0.6f);
    EXPECT_TRUE(portal->GetGameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(PortalTest, TheSpawnPointIsItsOwnWhenTheSceneNamesNone) {
    EXPECT_EQ(&portal->SpawnPoint(), &portal->GetTransform());
    GameObject& point = scene.CreateObject("Point", &portal->GetGameObject());
    portal->_spawnPoint = &point;
    EXPECT_EQ(&portal->SpawnPoint(), &point.GetTransform());
}

}  // namespace
}  // namespace bulwark
