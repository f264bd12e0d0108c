#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/DamageReciever.h"
#include "hud/DamagePresenter.h"
#include "hud/HealPresenter.h"
#include "hud/UIFloatText.h"
#include "hud/UIFloatTextPresenter.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A holder of 100 health with two texts of 40 px: its hits and its heals fly as numbers.
struct StyledNumbers {
    StyledNumbers() {
        GameObject& numbers = ui.AddRect("Numbers", {0, 0, 400, 400});
        for (int i = 0; i < 2; ++i) {
            GameObject& obj = ui.AddRect("Number" + std::to_string(i), {100, 100, 200, 60}, &numbers);
            Text* text = &obj.AddComponent<Text>([](Text& t) { t.fontSize = 40; });
            obj.AddComponent<UIFloatText>([&](UIFloatText& t) { t._outputField = text; });
            labels.push_back(text);
        }
        presenter = &numbers.AddComponent<UIFloatTextPresenter>();
        GameObject& target = ui.scene.CreateObject("House");
        holder = &target.AddComponent<DamageReciever>([](DamageReciever& d) { d.health = 100; });
        target.AddComponent<DamagePresenter>([&](DamagePresenter& d) {
            d._floatTextPresenter = presenter;
            d._critColor = Color::Yellow();
        });
        target.AddComponent<HealPresenter>([&](HealPresenter& h) { h._floatTextPresenter = presenter; });
        ui.engine.StepFrames(1);
    }

    void Hit(int32_t amount, bool crit = false) { holder->TakeDamage(DamageInfo(nullptr, amount, 0.5f, 0, crit)); }
    // The text the last number went to (the presenter hands them out in turn).
    const Text& Last() const { return *labels[static_cast<size_t>((printed - 1) % 2)]; }

    test::UiScene ui;
    std::vector<Text*> labels;
    UIFloatTextPresenter* presenter = nullptr;
    DamageReciever* holder = nullptr;
    int printed = 0;
};

TEST(NumberStylesTest, HitsCritsAndHealsDifferInSizeAsWellAsColour) {
    StyledNumbers n;
    n.Hit(10);
    ++n.printed;
    EXPECT_EQ(n.Last().GetText(), "10");
    EXPECT_EQ(n.Last().fontSize, 40);
    n.Hit(20, true);
    ++n.printed;
    EXPECT_EQ(n.Last().GetText(), "CRIT. 20!");
    EXPECT_EQ(n.Last().fontSize, 60);
    n.ui.engine.AdvanceSeconds(2);
    n.holder->Heal();  // a repair: 70 back to 100
    ++n.printed;
    EXPECT_EQ(n.Last().GetText(), "+30");
    EXPECT_EQ(n.Last().fontSize, 50);
    EXPECT_NE(n.Last().GetColor(), Color::White());
    n.Hit(5);
    ++n.printed;
    EXPECT_EQ(n.Last().fontSize, 40) << "a text used for a crit or a heal is back at its own size";
}

TEST(NumberStylesTest, OnlyARiseFromSomeHealthIsAHeal) {
    StyledNumbers n;
    n.holder->Heal();  // already full
    n.holder->ChangeHealth(80);  // a change down is no heal
    for (const Text* t : n.labels) EXPECT_EQ(t->GetText(), "");
    n.Hit(80);  // dead
    n.ui.engine.StepFrames(1);
    for (Text* t : n.labels) t->SetText("");
    n.holder->Heal();  // a comeback from 0
    for (const Text* t : n.labels) EXPECT_EQ(t->GetText(), "");
    n.holder->SetHealth(20);  // set without a notice, as a saved health is loaded
    n.ui.engine.StepFrames(1);
    n.holder->Heal();
    EXPECT_TRUE(n.labels[0]->GetText() == "+60" || n.labels[1]->GetText() == "+60");  // up to the maximum of 80
}

// A building's saved or bought health is set while the level loads: that is where it starts,
// not a heal to show (and its numbers may not be ready yet).
TEST(NumberStylesTest, HealthRestoredBeforeTheFirstFrameEndsIsNoHeal) {
    test::UiScene ui;
    GameObject& numbers = ui.AddRect("Numbers", {0, 0, 400, 400});
    GameObject& label = ui.AddRect("Number", {100, 100, 200, 60}, &numbers);
    Text* text = &label.AddComponent<Text>();
    label.AddComponent<UIFloatText>([&](UIFloatText& t) { t._outputField = text; });
    UIFloatTextPresenter* presenter = &numbers.AddComponent<UIFloatTextPresenter>();
    GameObject& house = ui.scene.CreateObject("House");
    auto* holder = &house.AddComponent<DamageReciever>([](DamageReciever& d) { d.health = 100; });
    house.AddComponent<HealPresenter>([&](HealPresenter& h) { h._floatTextPresenter = presenter; });
    holder->ChangeHealth(150);  // the level bought before
    EXPECT_EQ(text->GetText(), "");
    ui.engine.StepFrames(1);
    holder->TakeDamage(DamageInfo(nullptr, 30, 0.5f, 0, false));
    holder->Heal();
    EXPECT_EQ(text->GetText(), "+30");
}

}  // namespace
}  // namespace bulwark
