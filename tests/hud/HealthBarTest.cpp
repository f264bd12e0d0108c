/*
 * Drives health bars through hits, death and healing, and samples label, fill amounts and scale at
 * chosen simulated times. The first tests use a hand-built rig, where damage to the holder reaches
 * the bar through one of two presenters; the content tests repeat the main checks on templates
 * loaded from the game's library. Waits add up within a test, so changing one shifts the moment
 * that later expectations sample.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "hud/HealthPresenter.h"
#include "hud/HealthPresenterWorldSpace.h"
#include "hud/SimpleHealthBar.h"
#include "hud/Billboard.h"
#include "platform/camera/Camera.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A holder of 100 health at the origin, seen by a camera 10 units south of it, with a bar on a
// 1080 x 1920 canvas (it grows and shrinks linearly in 0.2 s) driven by the screen presenter or
// by the world-space one.
struct BarRig {
    explicit BarRig(bool worldSpace) {
        canvasRect = &ui.canvasObject->AddComponent<RectTransform>();
        GameObject& cam = ui.scene.CreateObject("Camera");
        cam.GetTransform().SetPosition({0, 0, -10});
        cam.AddComponent<Camera>();
        GameObject& bar = ui.AddRect("Bar", {0, 0, 200, 40});
        mainFill = ui.AddImage("Fill", {0, 0, 200, 40}, &bar).GetComponent<Image>();
        secondFill = ui.AddImage("Second", {0, 0, 200, 40}, &bar).GetComponent<Image>();
        label = &ui.AddRect("Label", {0, 0, 200, 40}, &bar).AddComponent<Text>();
        // The label and both fills have to exist by now, because this callback copies their
        // pointers into the bar. The presenters below need the finished bar in the same way.
        view = &bar.AddComponent<SimpleHealthBar>([&](SimpleHealthBar& b) {
            b._text = label;
            b._fillImage = mainFill;
            b._secondFillImage = secondFill;
            b._ease = Ease::Linear;
        });
        GameObject& house = ui.scene.CreateObject("House");
        holder = &house.AddComponent<DamageReciever>([](DamageReciever& d) { d.health = 100; });
        if (worldSpace) {
            house.AddComponent<HealthPresenterWorldSpace>([&](HealthPresenterWorldSpace& p) { p._healthView = view; });
        } else {
            presenter = &house.AddComponent<HealthPresenter>([&](HealthPresenter& p) {
                p._healthView = view;
                p._canvas = canvasRect;
                // Added in canvas units after projection: the anchor test expects the holder's
                // point at y = 960 to come out as 1010.
                p._offset = {0, 50, 0};
            });
        }
        attacker = &ui.scene.CreateObject("Orc").AddComponent<CharacterAttacker>();
        // One frame runs before a test touches the rig, so the first reads see a bar that has
        // already started and sits at scale 0.
        ui.engine.StepFrames(1);
    }

    void Hit(int32_t damage) { holder->TakeDamage(DamageInfo(attacker, damage, 0.5f)); }
    void Wait(float seconds) { ui.engine.AdvanceSeconds(seconds); }
    // Only x is read, which stands for the whole bar as long as it scales evenly.
    float Scale() const { return view->GetTransform().LocalScale().x; }

    // The scene in here owns the objects. The raw pointers below are borrowed and stay usable only
    // while the rig lives.
    test::UiScene ui;
    RectTransform* canvasRect = nullptr;
    SimpleHealthBar* view = nullptr;
    Image* mainFill = nullptr;
    Image* secondFill = nullptr;
    Text* label = nullptr;
    DamageReciever* holder = nullptr;
    HealthPresenter* presenter = nullptr;
    CharacterAttacker* attacker = nullptr;
};

const char* Name(bool worldSpace) { return worldSpace ? "world space" : "screen"; }

// Samples at 0.25, 0.55 and 1.1 s after one hit of 30. The bar is grown by the first, the main
// fill has arrived at 0.7 by the second, and the second fill has caught up by the third.
TEST(HealthBarTest, AHitGrowsTheBarAndTheSecondFillTrailsTheMainOne) {
    for (bool worldSpace : {false, true}) {
        SCOPED_TRACE(Name(worldSpace));
        BarRig rig(worldSpace);
        EXPECT_EQ(rig.Scale(), 0.0f);  // hidden until the first hit
        rig.Hit(30);
        EXPECT_EQ(rig.label->GetText(), "70");
        rig.Wait(0.25f);
        EXPECT_FLOAT_EQ(rig.Scale(), 1.0f);
        rig.Wait(0.3f);
        EXPECT_NEAR(rig.mainFill->FillAmount(), 0.7f, 1e-4f);
        // 0.85 is halfway between 1.0 and 0.7, so the trailing fill has covered less than half its
        // way when the main one is done.
        EXPECT_GT(rig.secondFill->FillAmount(), 0.85f);  // only just set off
        rig.Wait(0.55f);
        EXPECT_NEAR(rig.secondFill->FillAmount(), 0.7f, 1e-4f);
        EXPECT_FLOAT_EQ(rig.Scale(), 1.0f);  // it stays while hits come in
    }
}

TEST(HealthBarTest, TheSecondFillOfAnEarlierHitGoesStraightToTheLatestHealth) {
    BarRig rig(false);
    rig.Hit(30);
    rig.Wait(0.1f);
    // The second hit lands 0.1 s in, while the bar is still in its 0.2 s growth. The label follows
    // at once: 100 - 30 - 20 = 50.
    rig.Hit(20);
    EXPECT_EQ(rig.label->GetText(), "50");
    rig.Wait(0.5f);  // the first main fill has arrived; its second fill reads 50
    rig.Wait(0.3f);
    EXPECT_NEAR(rig.mainFill->FillAmount(), 0.5f, 1e-4f);
    // At 0.9 s in total the trailing fill is past 0.75, the middle of its way from 1.0 to 0.5.
    // Stopping at the first hit's 0.7 would still pass here; the 0.5 expected after the last wait
    // rules that out.
    EXPECT_LT(rig.secondFill->FillAmount(), 0.75f);
    rig.Wait(1.0f);
    EXPECT_NEAR(rig.secondFill->FillAmount(), 0.5f, 1e-4f);
}

TEST(HealthBarTest, DeathShowsZeroThenTheBarShrinks) {
    for (bool worldSpace : {false, true}) {
        SCOPED_TRACE(Name(worldSpace));
        BarRig rig(worldSpace);
        // More damage than there is health: the label must read 0 and not -50.
        rig.Hit(150);
        EXPECT_EQ(rig.label->GetText(), "0");
        rig.Wait(0.4f);
        EXPECT_FLOAT_EQ(rig.Scale(), 1.0f);
        rig.Wait(0.2f);  // the main fill reached 0: the shrink begins
        EXPECT_NEAR(rig.mainFill->FillAmount(), 0.0f, 1e-4f);
        // The shrink takes 0.2 s, so 0.3 s leaves some slack for its start.
        rig.Wait(0.3f);
        EXPECT_EQ(rig.Scale(), 0.0f);
    }
}

TEST(HealthBarTest, BackAtFullHealthTheScreenBarPrintsItAndShrinksAway) {
    BarRig rig(false);
    rig.Hit(30);
    // Long enough for both fills to settle at 0.7, so the heal starts from a bar at rest.
    rig.Wait(1.5f);
    rig.holder->Heal();
    EXPECT_EQ(rig.label->GetText(), "100");
    rig.Wait(0.3f);
    EXPECT_EQ(rig.Scale(), 0.0f);
    // The fills are still expected to reach 1.0 after the bar has shrunk to nothing, so that a
    // later hit does not start from a stale amount.
    rig.Wait(1.0f);
    EXPECT_NEAR(rig.mainFill->FillAmount(), 1.0f, 1e-4f);
    EXPECT_NEAR(rig.secondFill->FillAmount(), 1.0f, 1e-4f);

    // The world-space bar does not listen to health changes.
    BarRig world(true);
    world.holder->Heal();
    world.Wait(0.5f);
    EXPECT_EQ(world.label->GetText(), "");
}

TEST(HealthBarTest, TheScreenBarFollowsItsAnchorEvenBehindTheCamera) {
    BarRig rig(false);
    // The expected 540 and 960 are half of 1080 and 1920, so a canvas of another size would make
    // the numbers below meaningless.
    ASSERT_FLOAT_EQ(rig.canvasRect->GetRect().width, 1080);
    const Vector3 p = rig.presenter->TargetPos();
    // The holder is straight ahead of the camera and projects to the middle of the canvas. The
    // offset lifts y by 50, and z keeps the distance to the camera, from -10 to 0.
    EXPECT_NEAR(p.x, 540, 0.01f);
    EXPECT_NEAR(p.y, 960 + 50, 0.01f);
    EXPECT_NEAR(p.z, 10, 0.01f);
    EXPECT_EQ(rig.view->GetComponent<RectTransform>()->anchoredPosition3D, p);
    // With the camera at z = -10 looking north, z = -20 is 10 units behind it. The sign of z in
    // the target position is what tells the two sides apart.
    rig.holder->GetTransform().SetPosition({0, 0, -20});
    rig.Wait(1.0f / 60);
    EXPECT_LT(rig.presenter->TargetPos().z, 0);
}

// Every enemy, boss and the hero carry a world-space bar that faces the camera and prints hits.
TEST(HealthBarContent, EveryFighterCarriesABarThatPrintsItsHits) {
    test::UiScene ui;
    GameObject& cam = ui.scene.CreateObject("Camera");
    cam.GetTransform().SetPosition({0, 34, -40});
    cam.GetTransform().SetEulerAngles({42, 0, 0});
    cam.AddComponent<Camera>();
    CharacterAttacker& attacker = ui.scene.CreateObject("Orc").AddComponent<CharacterAttacker>();
    for (const std::string name : {"enemies/Goblin", "enemies/Orc", "enemies/Troll", "enemies/TrollBoss", "bosses/Golem",
                                   "bosses/Spider", "bosses/Yeti", "player/Hero"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = ui.engine.System<ContentLibrary>().Templates().Get(name, errors);
        // A failed ASSERT leaves the whole test and not just this pass, so the names after a
        // broken template go unchecked.
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& object = ui.scene.Instantiate(*t);
        // With this turn, a panel that merely inherited its holder's rotation would look along x,
        // at right angles to the camera, and the dot product below would be near 0 instead of 1.
        object.GetTransform().SetEulerAngles({0, 90, 0});  // walking sideways
        auto* presenter = object.GetComponentInChildren<HealthPresenterWorldSpace>();
        ASSERT_NE(presenter, nullptr);
        // An enemy's bar is made on its first hit.
        DamageReciever& holder = *presenter->GetComponent<DamageReciever>();
        // The hit has to come before the view is read below, since an enemy has no bar until then.
        // One point of damage keeps the fighters alive while still moving the fills.
        holder.TakeDamage(DamageInfo(&attacker, 1, 0.5f));
        auto* bar = dynamic_cast<SimpleHealthBar*>(presenter->_healthView);
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->_text, nullptr);
        ASSERT_NE(bar->_fillImage, nullptr);
        ASSERT_NE(bar->_secondFillImage, nullptr);
        EXPECT_GE(bar->_text->fontSize, 28);
        EXPECT_TRUE(bar->GetGameObject().IsDescendantOf(object));
        EXPECT_EQ(bar->_text->GetText(), std::to_string(holder.Health()));
        ui.engine.AdvanceSeconds(1.2f);
        EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 1.0f);
        // Losing one point may move the fill very little, so the check only asks that it has left
        // 1.0.
        EXPECT_LT(bar->_secondFillImage->FillAmount(), 1.0f);
        // The panel faces the way the camera does, whatever way its holder turned.
        const Vector3 facing = bar->GetGameObject().GetTransform().Forward();
        const Vector3 camera = cam.GetTransform().Forward();
        // Both are unit vectors, so a dot product of 1 means the same direction. The tolerance
        // allows for rounding in the rotations.
        EXPECT_NEAR(Vector3::Dot(facing, camera), 1.0f, 1e-3f);
    }
}

// Buildings carry a bar in the world that also shows repairs: back at full health it shrinks away.
TEST(HealthBarContent, EveryBuildingCarriesABarThatShrinksAwayWhenRepaired) {
    test::UiScene ui;
    ui.scene.CreateObject("Camera").AddComponent<Camera>();
    CharacterAttacker& attacker = ui.scene.CreateObject("Orc").AddComponent<CharacterAttacker>();
    for (const std::string name : {"castle/House", "castle/Gate", "castle/Tower", "castle/UpgradableHouse"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = ui.engine.System<ContentLibrary>().Templates().Get(name, errors);
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& object = ui.scene.Instantiate(*t);
        auto* presenter = object.GetComponent<HealthPresenter>();
        ASSERT_NE(presenter, nullptr);
        auto* bar = dynamic_cast<SimpleHealthBar*>(presenter->_healthView);
        ASSERT_NE(bar, nullptr);
        // Taken before the hit, so that a presenter which moves the panel once damage arrives
        // would be caught by the comparison below.
        const Vector3 placed = bar->GetTransform().Position();
        DamageReciever& holder = *object.GetComponent<DamageReciever>();
        holder.TakeDamage(DamageInfo(&attacker, 10, 0.5f));
        ui.engine.AdvanceSeconds(1.2f);
        EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 1.0f);
        EXPECT_EQ(bar->GetTransform().Position(), placed);  // a panel in the world stays put
        holder.Heal();
        // The label is read right after the heal, with no frame between: the text changes at once,
        // and only the shrink needs time.
        EXPECT_EQ(bar->_text->GetText(), std::to_string(holder.MaxHealth()));
        ui.engine.AdvanceSeconds(0.5f);
        EXPECT_EQ(bar->GetTransform().LocalScale().x, 0.0f);
    }
}

}  // namespace
}  // namespace bulwark
