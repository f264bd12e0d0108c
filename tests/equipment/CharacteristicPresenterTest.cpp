/*
 * Checks the read-outs that count towards the hero's damage, health and speed and tint their text
 * on the way. The fixture wires a hero and its items in code, hands each read-out the player
 * through a container and steps one frame, which starts the count from zero. A test then changes
 * the equipment, an item's level, the speed modifier or the health, and looks at the text
 * mid-count or at rest. Most tests call Settle before their change, since the opening count would
 * otherwise still be running.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/DamageReciever.h"
#include "economy/BigNumbersFormatter.h"
#include "economy/LootInfo.h"
#include "economy/Rarity.h"
#include "economy/WalletSO.h"
#include "enemies/NavAgentMove.h"
#include "equipment/Boots.h"
#include "equipment/BootsChanger.h"
#include "equipment/BootsInfo.h"
#include "equipment/DamageCharacteristic.h"
#include "equipment/HealthCharacteristic.h"
#include "equipment/SpeedCharacteristic.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/di/Container.h"
#include "platform/prefs/MemoryPrefsStore.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "player/PlayerController.h"
#include "player/PlayerMove.h"
#include "weapons/MeleeWeapon.h"
#include "weapons/WeaponChanger.h"
#include "weapons/WeaponInfo.h"

namespace bulwark {
namespace {

// The tests tell the read-outs' states apart by comparing whole colours, so these three must stay
// distinct.
const Color kWhite = Color::White();
const Color kGrow{0, 1, 0, 1};
const Color kShrink{1, 0, 0, 1};

// A hero (health 120, speed 6) holding a sword (damage 12, 16, 1500 by level) with an axe
// beside it, boots shown as 130 % (1234 % at their second level), and the three read-outs
// counting over half a second, white when at rest.
class CharacteristicPresenterTest : public ::testing::Test {
protected:
    CharacteristicPresenterTest() {
        // PlayerPrefs works on this store, and googletest builds a new fixture for each test, so
        // no level or choice leaks from one test into the next.
        engine.SetPrefsStore(&prefs);
        Item(sword, "Sword", {12, 16, 1500});
        Item(axe, "Axe", {20, 30});
        Item(bootsItem, "Striders", {7.8f, 8.1f});
        // At the first level the shown 130 equals 7.8 / 6 as a percentage. At the second, 8.1 / 6
        // would give 135, so reading 1234 there proves that the shown figure comes from this list
        // and not from the speed.
        bootsItem._fakeUpgradeValues = {130, 1234};
        swordInfo._lootInfo = &sword;
        axeInfo._lootInfo = &axe;
        bootsInfo._lootInfo = &bootsItem;
        GameObject& hero = scene.CreateObject("Hero");
        // The hero stays inactive until its weapons and boots hang below it, so its components
        // start with their references set.
        hero.SetActive(false);
        health = &hero.AddComponent<DamageReciever>([](DamageReciever& r) { r.health = 120; });
        mover = &hero.AddComponent<NavAgentMove>([](NavAgentMove& m) { m._speed = 6; });
        hero.AddComponent<PlayerMove>([&](PlayerMove& m) { m._moveHandler = mover; });
        weapons = &hero.AddComponent<WeaponChanger>();
        bootsChanger = &hero.AddComponent<BootsChanger>();
        player = &hero.AddComponent<PlayerController>([&](PlayerController& c) {
            c._weaponChanger = weapons;
            c._bootsChanger = bootsChanger;
        });
        swordWeapon = &Weapon(hero, "SwordLook", swordInfo);
        axeWeapon = &Weapon(hero, "AxeLook", axeInfo);
        GameObject& look = scene.CreateObject("BootsLook", &hero);
        look.SetActive(false);
        boots = &look.AddComponent<Boots>([&](Boots& b) {
            b._bootsInfo = &bootsInfo;
            b._moveHandler = mover;
        });
        hero.SetActive(true);
        // This has to come before the read-outs are made, because each of them is injected from
        // the container while it is being added.
        container.BindInstance<PlayerController>(player);
        damage = &ReadOut<DamageCharacteristic>("Damage");
        life = &ReadOut<HealthCharacteristic>("Health");
        speed = &ReadOut<SpeedCharacteristic>("Speed");
        weapons->Change(swordWeapon);  // as the weapon saver does before the first frame
        engine.StepFrames(1);
    }

    // The number of values sets the number of levels: the sword's three values give it three
    // levels, each priced 10. The values are moved last because the lines before still read their
    // size.
    void Item(LootInfo& item, const char* name, std::vector<float> values) {
        item._name = name;
        item._rarity = &common;
        item._upgradesAmount = static_cast<int32_t>(values.size());
        item._upgradePrices.assign(values.size(), 10);
        item._upgradeValues = std::move(values);
    }
    MeleeWeapon& Weapon(GameObject& hero, const char* name, WeaponInfo& info) {
        GameObject& obj = scene.CreateObject(name, &hero);
        obj.SetActive(false);
        return obj.AddComponent<MeleeWeapon>([&](MeleeWeapon& w) {
            w._weaponInfo = &info;
            w.vibrationOnAttack = false;
        });
    }
    // Makes the text first and the read-out beside it. The white given to the text is the colour
    // the read-out goes back to at rest.
    template <class T>
    T& ReadOut(const char* name) {
        GameObject& obj = scene.CreateObject(name);
        Text& text = obj.AddComponent<Text>([](Text& t) { t.color = kWhite; });
        texts.push_back(&text);
        return obj.AddComponent<T>([&](T& p) {
            p.textField = &text;
            p.addColor = kGrow;
            p.substractColor = kShrink;
            p.counterDuration = 0.5f;
            p.Inject(container);
        });
    }
    static const Text& TextOf(const CharacteristicPresenter& p) { return *p.textField; }
    // Must last longer than the counterDuration of 0.5 seconds, so that a count already begun has
    // ended.
    void Settle() { engine.AdvanceSeconds(0.6f); }

    // Members are destroyed in reverse order, so the engine and its objects go before the store,
    // items, wallet and container they use. The scene reference needs the engine to be built
    // already, so it must stay below it.
    MemoryPrefsStore prefs;
    Rarity common;
    LootInfo sword, axe, bootsItem;
    WeaponInfo swordInfo, axeInfo;
    BootsInfo bootsInfo;
    WalletSO wallet;
    Container container;
    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Readouts");
    DamageReciever* health = nullptr;
    NavAgentMove* mover = nullptr;
    WeaponChanger* weapons = nullptr;
    BootsChanger* bootsChanger = nullptr;
    PlayerController* player = nullptr;
    MeleeWeapon* swordWeapon = nullptr;
    MeleeWeapon* axeWeapon = nullptr;
    Boots* boots = nullptr;
    DamageCharacteristic* damage = nullptr;
    HealthCharacteristic* life = nullptr;
    SpeedCharacteristic* speed = nullptr;
    std::vector<Text*> texts;
};

TEST_F(CharacteristicPresenterTest, AtTheStartEveryReadOutCountsUpFromZeroInTheGrowTint) {
    engine.AdvanceSeconds(0.2f);
    // The braced list needs a single element type, hence the casts to the base class. After 0.2 of
    // the 0.5 seconds the numbers have left zero, and the health is still short of 120.
    for (const CharacteristicPresenter* p : {static_cast<CharacteristicPresenter*>(damage),
                                             static_cast<CharacteristicPresenter*>(life),
                                             static_cast<CharacteristicPresenter*>(speed)}) {
        EXPECT_EQ(TextOf(*p).GetColor(), kGrow) << TextOf(*p).GetText();
        EXPECT_GT(p->LastPrintedValue(), 0);
    }
    EXPECT_LT(life->LastPrintedValue(), 120);
    Settle();
    EXPECT_EQ(TextOf(*damage).GetText(), "12");
    EXPECT_EQ(TextOf(*life).GetText(), "120");
    EXPECT_EQ(TextOf(*speed).GetText(), "100%");  // no boots
    for (const Text* t : texts) EXPECT_EQ(t->GetColor(), kWhite) << t->GetText();
}

TEST_F(CharacteristicPresenterTest, ASlowedHeroShowsItsSpeedTintedUntilTheEffectEnds) {
    Settle();
    bootsChanger->Change(boots);
    Settle();
    EXPECT_EQ(TextOf(*speed).GetText(), "130%");
    EXPECT_EQ(TextOf(*speed).GetColor(), kWhite);
    // The modifier scales the shown percentage, 130 * 0.5 = 65, and the tint changes within the
    // call, before any frame is stepped.
    mover->ModifySpeed(0.5f);
    EXPECT_EQ(TextOf(*speed).GetColor(), kShrink);
    Settle();
    EXPECT_EQ(TextOf(*speed).GetText(), "65%");
    EXPECT_EQ(TextOf(*speed).GetColor(), kShrink);  // for as long as the effect lasts
    mover->ModifySpeed(1.0f);
    // Ending the effect drops the tint at once, although the number is still climbing from 65 back
    // to 130.
    EXPECT_EQ(TextOf(*speed).GetColor(), kWhite);
    engine.AdvanceSeconds(0.2f);
    EXPECT_GT(speed->LastPrintedValue(), 65);
    EXPECT_LT(speed->LastPrintedValue(), 130);
    Settle();
    EXPECT_EQ(TextOf(*speed).GetText(), "130%");
    EXPECT_EQ(TextOf(*speed).GetColor(), kWhite);
}

TEST_F(CharacteristicPresenterTest, AHastedHeroShowsItsSpeedInTheGrowTint) {
    Settle();
    // Without boots the base is 100 %, so this gives 150. The tint outlasts the count because the
    // effect is still on.
    mover->ModifySpeed(1.5f);
    Settle();
    EXPECT_EQ(TextOf(*speed).GetText(), "150%");
    EXPECT_EQ(TextOf(*speed).GetColor(), kGrow);
}

TEST_F(CharacteristicPresenterTest, UpgradingTheWeaponInHandCountsTheDamageUpThenRestoresTheColour) {
    Settle();
    wallet.Replenish(100);
    // Costs 10 of the 100 and takes the sword from its first value to its second, 12 to 16.
    wallet.Purchase(sword);
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(TextOf(*damage).GetColor(), kGrow);
    // The bounds include both ends, so the test doesn't depend on how the count is paced or
    // rounded.
    EXPECT_GE(damage->LastPrintedValue(), 12);
    EXPECT_LE(damage->LastPrintedValue(), 16);
    Settle();
    EXPECT_EQ(TextOf(*damage).GetText(), "16");
    EXPECT_EQ(TextOf(*damage).GetColor(), kWhite);
}

TEST_F(CharacteristicPresenterTest, OnlyTheWeaponInHandIsFollowed) {
    // The axe has not been bought yet, so it shows its first value, 20.
    weapons->Change(axeWeapon);
    Settle();
    EXPECT_EQ(TextOf(*damage).GetText(), "20");
    weapons->Change(swordWeapon);
    Settle();
    wallet.Replenish(100);
    wallet.Purchase(axe);
    // The check comes after two frames and not after Settle, because a count wrongly started by
    // the axe would still show its tint here and would be back to white later.
    engine.StepFrames(2);
    EXPECT_EQ(TextOf(*damage).GetText(), "12");
    EXPECT_EQ(TextOf(*damage).GetColor(), kWhite);
}

TEST_F(CharacteristicPresenterTest, AHitCountsTheHealthDownInTheShrinkTint) {
    Settle();
    // The count runs from 120 down to 120 - 30 = 90, so a number seen on the way lies between the
    // two.
    health->TakeDamage(DamageInfo(nullptr, 30, 0));
    engine.AdvanceSeconds(0.2f);
    EXPECT_EQ(TextOf(*life).GetColor(), kShrink);
    EXPECT_LT(life->LastPrintedValue(), 120);
    EXPECT_GE(life->LastPrintedValue(), 90);
    Settle();
    EXPECT_EQ(TextOf(*life).GetText(), "90");
    EXPECT_EQ(TextOf(*life).GetColor(), kWhite);
}

TEST_F(CharacteristicPresenterTest, ThousandsReadInTheShortFormDuringAndAfterTheCount) {
    Settle();
    // Storing level 2 directly lets one purchase reach the third value. The damage then counts
    // from 12 to 1500 and passes 1000 on the way.
    PlayerPrefs::SetInt(sword.UpgradeTimesKey(), 2);
    wallet.Replenish(100);
    wallet.Purchase(sword);  // to level 3: 1500
    bootsChanger->Change(boots);
    wallet.Purchase(bootsItem);  // shown as 1234 %
    bool sawThousands = false;
    // Every frame is checked because a wrong form could show only during the count. The text must
    // match the number printed in that same frame, and sawThousands proves that at least one frame
    // fell between 1000 and 1499, so the short form was really tested in motion.
    for (int frame = 0; frame < 40; ++frame) {
        engine.StepFrames(1);
        const int32_t shown = damage->LastPrintedValue();
        EXPECT_EQ(TextOf(*damage).GetText(), BigNumbersFormatter::FormatValue(shown)) << frame;
        EXPECT_EQ(TextOf(*speed).GetText(), BigNumbersFormatter::FormatValue(speed->LastPrintedValue()) + "%") << frame;
        sawThousands = sawThousands || (shown >= 1000 && shown < 1500);
    }
    EXPECT_TRUE(sawThousands);
    // Two decimals are kept: 1500 reads 1.50K and 1234 reads 1.23K, with the percent sign after
    // the K.
    EXPECT_EQ(TextOf(*damage).GetText(), "1.50K");
    EXPECT_EQ(TextOf(*speed).GetText(), "1.23K%");
}

}  // namespace
}  // namespace bulwark
