/*
 * Plays coin and part pieces through their whole course: thrown from a body, two bounces, a pause,
 * a slide toward the hero and the collected event that ends it. Time moves only through the
 * engine, so each check depends on the seconds advanced before it. The later tests put a pool
 * around the pieces, which hands them out at the scene root and takes them back on collection, and
 * check that a scene build supplies the hero to pool and pieces.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "economy/Drop.h"
#include "economy/DropPool.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/Transform.h"
#include "player/PlayerController.h"
#include "player/PlayerControllerInstaller.h"

namespace bulwark {
namespace {

float Horizontal(const Vector3& a, const Vector3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A hero standing at a place, a dead enemy's body at another, and coin pieces of a template.
class DropTest : public ::testing::Test {
protected:
    // The hero stands 20 units away, far beyond any landing spot, so a piece has to slide. The
    // body is at height 1, so coming to rest at 0.25 shows that the piece really moved down.
    DropTest() {
        hero.GetTransform().SetPosition({20, 0, 0});
        body.GetTransform().SetPosition({0, 1, 0});
    }

    // With these values each bounce takes 0.5 s, so a piece lands at 1.0 s and lies still until
    // 1.5 s. The tests' time steps are built on those numbers.
    static void Tune(Drop& d) {
        d._dropRadius = 1.0f;
        d._jumpPower = 1.0f;
        d._jumpDuration = 0.5f;
        d._secondJumpValuesModify = 0.5f;
        d._normalHeight = 0.25f;
        d._collectSpeed = 10.0f;
        d._collectDelay = 0.5f;
    }
    Drop& MakePiece() {
        GameObject& go = scene.CreateObject("Coin");
        Drop& d = go.AddComponent<Drop>(Tune);
        d.Init(&hero.GetTransform());
        d.OnCollected.Add([this](Drop* const& piece) { collected.push_back(piece); });
        return d;
    }

    // Members are initialised in the order they are declared, so the engine must come before the
    // scene, and the scene before the objects created in it.
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Drops");
    GameObject& hero = scene.CreateObject("Hero");
    GameObject& body = scene.CreateObject("Body");
    std::vector<Drop*> collected;
};

TEST_F(DropTest, APieceBouncesTwiceWaitsThenSlidesToTwoUnitsShortOfTheHeroAtItsHeight) {
    Drop& piece = MakePiece();
    piece.DropBy(body.GetTransform());
    // No frame has run yet: DropBy itself puts the piece at the body.
    EXPECT_EQ(piece.GetTransform().Position(), body.GetTransform().Position());

    engine.AdvanceSeconds(1.0f);  // both bounces
    const Vector3 landed = piece.GetTransform().Position();
    EXPECT_NEAR(landed.y, 0.25f, 1e-4f);
    EXPECT_LE(Horizontal(landed, {0, 0, 0}), 1.5f + 1e-4f);  // reach 1, then half of it

    // This is 1.4 s after the drop, still inside the pause that ends at 1.5 s.
    engine.AdvanceSeconds(0.4f);  // still lying there
    EXPECT_EQ(piece.GetTransform().Position(), landed);
    EXPECT_TRUE(collected.empty());

    // At most 21.5 units lie between piece and hero, and the slide stops 2 short, so it needs
    // under 2 s at speed 10 after the last 0.1 s of the pause.
    engine.AdvanceSeconds(3.0f);
    ASSERT_EQ(collected, std::vector<Drop*>{&piece});
    EXPECT_FALSE(piece.GetGameObject().ActiveSelf());
    const Vector3 end = piece.GetTransform().Position();
    EXPECT_NEAR(end.y, 0.25f, 1e-4f);
    EXPECT_LE(Horizontal(end, hero.GetTransform().Position()), Drop::CollectDistance);
    // One frame's step is 10/60, about 0.17 units, so a piece that stops on the first frame within
    // reach ends between roughly 1.83 and 2 units from the hero.
    EXPECT_GT(Horizontal(end, hero.GetTransform().Position()), Drop::CollectDistance - 10.0f / 60.0f - 1e-3f);
}

TEST_F(DropTest, APieceWhoseHeroStandsWithinTwoUnitsIsCollectedWithoutMoving) {
    hero.GetTransform().SetPosition({0.5f, 7, 0.5f});  // height does not count
    Drop& piece = MakePiece();
    piece.DropBy(body.GetTransform());
    engine.AdvanceSeconds(1.0f);
    const Vector3 landed = piece.GetTransform().Position();
    // The extra frame and a half makes sure that the frame ending the pause has run.
    engine.AdvanceSeconds(0.5f + 1.5f / 60.0f);  // the pause ends
    EXPECT_EQ(collected.size(), 1u);
    EXPECT_EQ(piece.GetTransform().Position(), landed);
}

TEST_F(DropTest, APieceWithoutAHeroIsCollectedWhereItLies) {
    GameObject& go = scene.CreateObject("Part");
    // Init is not called here, so the piece has no hero to slide to.
    Drop& piece = go.AddComponent<Drop>(Tune);
    int calls = 0;
    piece.OnCollected.Add([&](Drop* const&) { ++calls; });
    piece.DropBy(body.GetTransform());
    engine.AdvanceSeconds(2.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(go.ActiveSelf());
}

TEST_F(DropTest, APoolHandsOutPiecesAtTheRootAndTakesThemBackWhenCollected) {
    CodeTemplate coin("Coin", [](GameObject& go) { go.AddComponent<Drop>(Tune); });
    GameObject& poolObject = scene.CreateObject("Coins");
    DropPool& pool = poolObject.AddComponent<DropPool>([&](DropPool& p) {
        p._prefab = &coin;
        p.SetPlayer(&hero.GetTransform());
    });
    pool.DropCoins(3, body.GetTransform());
    ASSERT_EQ(scene.RootCount(), 6u);  // hero, body, pool and three pieces
    std::vector<Drop*> out;
    for (size_t i = 0; i < scene.RootCount(); ++i)
        if (Drop* d = scene.Root(i).GetComponent<Drop>()) out.push_back(d);
    ASSERT_EQ(out.size(), 3u);
    for (Drop* d : out) EXPECT_EQ(d->PlayerTransform(), &hero.GetTransform());

    // Long enough for the bounces, the pause and the slide of all three pieces.
    engine.AdvanceSeconds(5.0f);
    ASSERT_EQ(pool.Stored().size(), 3u);
    for (Drop* d : pool.Stored()) {
        EXPECT_FALSE(d->GetGameObject().ActiveSelf());
        EXPECT_EQ(d->GetGameObject().Parent(), &poolObject);
    }
    // Reused, not made anew.
    pool.DropCoins(2, body.GetTransform());
    // Three were stored and two went out, which leaves one. A pool that made new pieces would
    // still hold three.
    EXPECT_EQ(pool.Stored().size(), 1u);
    EXPECT_EQ(poolObject.ChildCount(), 1u);
}

}  // namespace
}  // namespace bulwark

namespace bulwark {
namespace {

TEST(DropInjection, TheSceneHeroReachesThePoolsPiecesAndTheWaveDroppers) {
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Level");
    CodeTemplate coin("Coin", [](GameObject& go) { go.AddComponent<Drop>(); });
    scene.BeginBuild();
    GameObject& hero = scene.CreateObject("Hero");
    PlayerController& player = hero.AddComponent<PlayerController>();
    scene.CreateObject("Installers").AddComponent<PlayerControllerInstaller>(
        [&](PlayerControllerInstaller& i) { i._player = &player; });
    // Neither the pool nor the piece is given the hero by hand, so the transform checked below can
    // only have come through the installer during the build.
    DropPool& pool = scene.CreateObject("Coins").AddComponent<DropPool>([&](DropPool& p) { p._prefab = &coin; });
    GameObject& part = scene.CreateObject("Part");
    Drop& piece = part.AddComponent<Drop>();
    scene.EndBuild(true);

    EXPECT_EQ(pool.Player(), &hero.GetTransform());
    EXPECT_EQ(piece.PlayerTransform(), &hero.GetTransform());
    // This piece is made after the build, so it must get its hero from the pool.
    Drop* made = pool.Get();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->PlayerTransform(), &hero.GetTransform());
}

}  // namespace
}  // namespace bulwark
