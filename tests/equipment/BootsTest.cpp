/*
 * Checks that worn boots set the hero's base speed, show their own look and are remembered between
 * starts. Most cases build an EquipmentItems and an EquipmentRig over it, call Change on the rig's
 * changer, then read back the mover, the looks and the stored position. The items object holds the
 * preferences, so two rigs built over it in turn act as two starts of the game. One case builds
 * the hero by hand to see each speed that reaches the mover.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/WalletSO.h"
#include "enemies/NavAgentMove.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsSaver.h"
#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/EquipmentRig.h"

namespace bulwark {
namespace {

constexpr std::string_view kKey = BootsSaver::LAST_PICKED_BOOTS_KEY;

// The hero's mover, noting every base speed it is given.
class RecordingMove : public NavAgentMove {
public:
    // Passing the value on keeps the mover working as usual; noting it alone would leave the real
    // base speed unchanged.
    void ChangeSpeed(float value) override {
        speeds.push_back(value);
        NavAgentMove::ChangeSpeed(value);
    }
    std::vector<float> speeds;
};

TEST(BootsTest, FreshInstallWearsNothingAndStoresNothing) {
    EquipmentItems items;
    EquipmentRig rig(items);
    // The frames give start-up code its chance to wear or store something, which the checks below
    // would then catch.
    rig.engine.StepFrames(5);
    EXPECT_EQ(rig.bootsChanger->CurrentBoots(), nullptr);
    EXPECT_TRUE(ActiveLooks(rig.boots).empty());
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 6.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
}

TEST(BootsTest, WornBootsGiveTheBaseSpeedAndTheirUpgradesRaiseIt) {
    EquipmentItems items;
    WalletSO wallet;
    EquipmentRig rig(items);
    wallet.Replenish(100);
    rig.bootsChanger->Change(rig.boots[1]);
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 7.2f);
    EXPECT_EQ(ActiveLooks(rig.boots), std::vector<std::string>{"Striders"});
    // Loot 3 to 5 belong to boots 0 to 2, so this buys a level for the worn Striders. The speed
    // goes from 7.2 to 7.5 at once, with no frame stepped.
    wallet.Purchase(items.loot[4]);
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 7.5f);
    wallet.Purchase(items.loot[3]);  // boots taken off keep their hands off the speed
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 7.5f);
}

TEST(BootsTest, ChangingBootsWhileSlowedKeepsTheMultiplier) {
    EquipmentItems items;
    EquipmentRig rig(items);
    rig.bootsChanger->Change(rig.boots[0]);
    // The modifier is kept apart from the base speed, so new boots replace only the base: 7.8 *
    // 0.5 = 3.9.
    rig.mover->ModifySpeed(0.5f);
    rig.bootsChanger->Change(rig.boots[2]);
    EXPECT_FLOAT_EQ(rig.mover->SpeedModifier(), 0.5f);
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 7.8f);
    EXPECT_FLOAT_EQ(rig.mover->MoveSpeed(), 3.9f);
    EXPECT_EQ(ActiveLooks(rig.boots), std::vector<std::string>{"Wings"});
}

TEST(BootsTest, ChoosingTheWornBootsAgainPassesThroughTheDefaultSpeed) {
    EquipmentItems items;
    Engine engine;
    engine.SetPrefsStore(&items.prefs);
    Scene& scene = engine.LoadEmptyScene("Boots");
    GameObject& hero = scene.CreateObject("Hero");
    auto& mover = hero.AddComponent<RecordingMove>([](RecordingMove& m) { m._speed = 6; });
    auto& changer = hero.AddComponent<BootsChanger>();
    GameObject& look = scene.CreateObject("Sandals", &hero);
    look.SetActive(false);
    auto& boots = look.AddComponent<Boots>([&](Boots& b) {
        b._bootsInfo = &items.bootsInfos[0];
        b._moveHandler = &mover;
    });
    int changes = 0;
    changer.Changed.Add([&](Boots* const&) { ++changes; });
    changer.Change(&boots);
    changer.Change(&boots);
    // The first Change finds no boots to take off and sets 6.6 alone. The second takes the worn
    // pair off, back to 6.0, and puts it on again at 6.6. Changed is still raised once per call,
    // so the count is 2 and not 3.
    EXPECT_EQ(mover.speeds, (std::vector<float>{6.6f, 6.0f, 6.6f}));
    EXPECT_TRUE(look.ActiveSelf());
    EXPECT_EQ(changes, 2);
}

TEST(BootsTest, LockedBootsAreNeverWorn) {
    EquipmentItems items;
    items.Lock(items.loot[5]);
    EquipmentRig rig(items);
    LogCapture log;
    // A refused Change leaves all as it was: no boots, base speed 6, no stored key, only a
    // warning.
    rig.bootsChanger->Change(rig.boots[2]);
    EXPECT_EQ(rig.bootsChanger->CurrentBoots(), nullptr);
    EXPECT_TRUE(ActiveLooks(rig.boots).empty());
    EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 6.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey(kKey));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Hero/Wings are locked"));
}

TEST(BootsTest, TheChosenBootsAreWornAtTheNextStart) {
    EquipmentItems items;
    {
        // The inner scope ends the first run before the next rig is built, so only the stored
        // position can carry the choice over.
        EquipmentRig run(items);
        run.bootsChanger->Change(run.boots[1]);
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), 1);
    }
    EquipmentRig next(items);
    EXPECT_EQ(next.bootsChanger->CurrentBoots(), next.boots[1]);
    EXPECT_FLOAT_EQ(next.mover->BaseMoveSpeed(), 7.2f);
}

TEST(BootsTest, AStoredPositionThatWearsNothingSaysWhy) {
    struct Case {
        int32_t stored;
        bool lockWings;
        const char* logged;
    };
    // Three boots have positions 0 to 2, so 3 is one past the end; 2 is in range but locked; -1
    // wears nothing and gives no warning.
    for (const Case c : {Case{3, false, "Stored boots 3 are not in Hero of 3 boots; the hero wears none"},
                         Case{2, true, "Stored boots 2 (Wings) are locked; the hero wears none"},
                         Case{-1, false, nullptr}}) {
        EquipmentItems items;
        if (c.lockWings) items.Lock(items.loot[5]);
        items.prefs.SetInt(kKey, c.stored);
        // The capture has to exist before the rig, because the stored boots are looked up while
        // the rig is being built.
        LogCapture log;
        EquipmentRig rig(items);
        EXPECT_EQ(rig.bootsChanger->CurrentBoots(), nullptr) << c.stored;
        EXPECT_FLOAT_EQ(rig.mover->BaseMoveSpeed(), 6.0f) << c.stored;
        // The stored position is left alone even when it can't be worn.
        EXPECT_EQ(PlayerPrefs::GetInt(kKey), c.stored);
        if (c.logged) EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.stored;
        else EXPECT_FALSE(log.Contains(LogLevel::Warning, "Stored boots")) << c.stored;
    }
}

}  // namespace
}  // namespace bulwark
