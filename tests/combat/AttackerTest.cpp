/*
 * Checks what attackers send to a target: the damage, offset, push, crit flag and sender of a hit,
 * and when the attacker's own event follows. The target's Damaged listener copies each hit into
 * hits and adds a word to order, which the tests compare after a series of attacks. Tests that
 * loop over cases keep the same target, so they clear hits before the next case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/CritAttacker.h"
#include "combat/DamageReciever.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bulwark {
namespace {

// The values of one DamageInfo, copied inside the callback because the hit is passed by reference
// and is looked at later. The fields are filled by position, so their order must match the
// push_back in SetUp.
struct Received {
    int32_t damage;
    float offset;
    float push;
    bool crit;
    Attacker* attacker;
};

// A target with a lot of health that writes down every hit it takes.
class AttackerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Scene& scene = engine.LoadEmptyScene("Combat");
        // The health is far above the damage dealt here, because a receiver that has died ignores
        // further hits and the list would end early.
        target = &scene.CreateObject("Target").AddComponent<DamageReciever>(
            [](DamageReciever& r) { r.health = 1000000; });
        target->Damaged.Add([this](const DamageInfo& hit) {
            hits.push_back({hit.Damage(), hit.DamageOffset(), hit.PushPower(), hit.IsCrit(), hit.Attacker()});
            order.push_back("Damaged");
        });
    }

    // Makes a new attacker on its own object, so the count that leads to the guaranteed crit
    // starts afresh with it.
    CritAttacker& MakeCrit(int32_t damage, float chance, float increase, int32_t interval) {
        return engine.ActiveScene().CreateObject("Crit").AddComponent<CritAttacker>([=](CritAttacker& a) {
            a._damage = damage;
            a._critChance = chance;
            a._critDamageIncrease = increase;
            a._guaranteedCritAfterAttack = interval;
        });
    }

    std::vector<int32_t> Damages() const {
        std::vector<int32_t> out;
        for (const Received& r : hits) out.push_back(r.damage);
        return out;
    }

    Engine engine;
    DamageReciever* target = nullptr;
    std::vector<Received> hits;
    std::vector<std::string> order;
};

TEST_F(AttackerTest, CharacterAttackerHitsWithItsDamageThenRaisesAttacked) {
    auto& orc = engine.ActiveScene().CreateObject("Orc").AddComponent<CharacterAttacker>();
    orc.Attacked.Add([this] { order.push_back("Attacked"); });
    // 20 is the damage of an attacker that has not been configured.
    EXPECT_EQ(orc.Damage(), 20);
    orc.Attack(target);
    orc.ChangeDamage(7);
    EXPECT_EQ(orc.Damage(), 7);
    orc.Attack(target);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(Damages(), (std::vector<int32_t>{20, 7}));
    for (const Received& r : hits) {
        EXPECT_EQ(r.offset, 0.0f);
        EXPECT_EQ(r.push, 0.0f);
        EXPECT_FALSE(r.crit);
        EXPECT_EQ(r.attacker, &orc);
    }
    // The target has taken the hit before the attacker announces it, in both attacks.
    EXPECT_EQ(order, (std::vector<std::string>{"Damaged", "Attacked", "Damaged", "Attacked"}));
}

TEST_F(AttackerTest, CritAttackerGuaranteesEverySecondAttackWithTheInitialValues) {
    // Attacks 2 and 4 are the guaranteed crits: 5 x 1.5 is 7.5, cut to 7.
    auto& archer = MakeCrit(5, 0.0f, 1.5f, 2);
    for (int i = 0; i < 4; ++i) archer.Attack(target);
    EXPECT_EQ(Damages(), (std::vector<int32_t>{5, 7, 5, 7}));
    // A crit of this attacker is told apart by its offset of 1 alone.
    std::vector<float> offsets;
    for (const Received& r : hits) {
        offsets.push_back(r.offset);
        EXPECT_FALSE(r.crit);
        EXPECT_EQ(r.push, 0.0f);
        EXPECT_EQ(r.attacker, &archer);
    }
    EXPECT_EQ(offsets, (std::vector<float>{0, 1, 0, 1}));
    // One more than the four attacks made.
    EXPECT_EQ(archer.AttackedTimes(), 5);
}

TEST_F(AttackerTest, CritDamageIsTruncatedTowardZero) {
    struct Case {
        int32_t damage;
        float increase;
        int32_t expected;
    };
    // 3 x 1.99 is 5.97 and gives 5, so nothing is rounded up. 5 x -1.5 is -7.5 and gives -7, where
    // rounding down would give -8.
    const Case cases[] = {{5, 1.5f, 7}, {3, 1.99f, 5}, {3, 0.5f, 1}, {5, -1.5f, -7}, {10, 2.0f, 20}, {0, 3.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.damage) + " x " + std::to_string(c.increase));
        hits.clear();
        // An interval of 1 makes the first attack a crit, so a single hit is enough.
        MakeCrit(c.damage, 0.0f, c.increase, 1).Attack(target);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_EQ(hits[0].damage, c.expected);
        EXPECT_EQ(hits[0].offset, 1.0f);
    }
}

TEST_F(AttackerTest, GuaranteedIntervalPicksTheMultiples) {
    struct Case {
        int32_t interval;
        std::vector<int32_t> damages;  // attacks 1 to 6, damage 10, crit x2
    };
    // With an interval of 3 the crits fall on attacks 3 and 6, counted from 1.
    const Case cases[] = {
        {1, {20, 20, 20, 20, 20, 20}},
        {3, {10, 10, 20, 10, 10, 20}},
        {0, {20, 20, 20, 20, 20, 20}},  // below 1 counts as 1
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        hits.clear();
        auto& a = MakeCrit(10, 0.0f, 2.0f, c.interval);
        for (int i = 0; i < 6; ++i) a.Attack(target);
        EXPECT_EQ(Damages(), c.damages);
    }
}

TEST_F(AttackerTest, CritChanceIsComparedWithOneDrawPerAttack) {
    constexpr std::uint32_t kSeed = 1234;
    constexpr float kChance = 0.4f;
    // The shared generator and the reference start from the same seed and so give the same values,
    // as long as one attack takes exactly one draw. If a guaranteed crit skipped its draw, the two
    // would be out of step from attack 6 on.
    Random::InitState(kSeed);
    RandomGenerator reference(kSeed);
    auto& a = MakeCrit(10, kChance, 2.0f, 5);
    std::vector<int32_t> expected;
    for (int attack = 1; attack <= 40; ++attack) {
        // Every attack draws, the guaranteed ones too.
        bool crit = reference.Value() <= kChance || attack % 5 == 0;
        expected.push_back(crit ? 20 : 10);
        a.Attack(target);
    }
    EXPECT_EQ(Damages(), expected);
}

TEST_F(AttackerTest, CritChanceOfOneAlwaysCrits) {
    // The interval of 1000 is out of reach in 20 attacks, which leaves the chance as the cause of
    // the crits.
    auto& a = MakeCrit(4, 1.0f, 2.0f, 1000);
    for (int i = 0; i < 20; ++i) a.Attack(target);
    EXPECT_EQ(Damages(), std::vector<int32_t>(20, 8));
}

}  // namespace
}  // namespace bulwark
