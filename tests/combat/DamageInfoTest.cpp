/*
 * Checks DamageInfo as a plain value: what the short constructor fills in for push and crit, and
 * the exact text of ToString. The text names the attacker's object, so that test needs an engine
 * and a scene.
 */
#include <gtest/gtest.h>

#include "combat/CharacterAttacker.h"
#include "combat/DamageInfo.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

TEST(DamageInfoTest, ShortConstructorLeavesNoPushAndNoCrit) {
    DamageInfo hit(nullptr, 12, 0.5f);
    EXPECT_EQ(hit.Damage(), 12);
    EXPECT_EQ(hit.DamageOffset(), 0.5f);
    EXPECT_EQ(hit.PushPower(), 0.0f);
    EXPECT_FALSE(hit.IsCrit());
    DamageInfo full(nullptr, 3, 1.0f, 2.5f, true);
    EXPECT_EQ(full.PushPower(), 2.5f);
    EXPECT_TRUE(full.IsCrit());
}

TEST(DamageInfoTest, ToStringNamesTheAttackersObject) {
    Engine engine;
    auto& archer = engine.LoadEmptyScene("T").CreateObject("Archer").AddComponent<CharacterAttacker>();
    struct Case {
        int32_t damage;
        float offset;
        const char* text;
    };
    // The format has a space after "Damage:" but none after "Offset:", and an offset of 1.0 prints
    // as 1. A negative damage keeps its sign.
    const Case cases[] = {
        {12, 0.5f, "Attacker: Archer; Damage: 12; Offset:0.5"},
        {7, 1.0f, "Attacker: Archer; Damage: 7; Offset:1"},
        {0, 0.0f, "Attacker: Archer; Damage: 0; Offset:0"},
        {-3, 0.25f, "Attacker: Archer; Damage: -3; Offset:0.25"},
    };
    for (const Case& c : cases) EXPECT_EQ(DamageInfo(&archer, c.damage, c.offset).ToString(), c.text);
}

}  // namespace
}  // namespace bulwark
