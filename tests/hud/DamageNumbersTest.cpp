#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/CharacterAttacker.h"
#include "combat/DamageReciever.h"
#include "hud/DamagePresenter.h"
#include "hud/UIFloatTextFadable.h"
#include "hud/UIFloatTextPresenter.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateLibrary.h"
#include "platform/core/Log.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Text.h"
#include "support/UiScene.h"

namespace bulwark {
namespace {

// A holder of 1000 health whose hits fly as numbers out of `count` texts on a canvas; offsets
// run from green (0) to red (1), crits are yellow.
struct NumbersRig {
    explicit NumbersRig(int count, bool fading = false) {
        GameObject& numbers = ui.AddRect("Numbers", {0, 0, 400, 400});
        for (int i = 0; i < count; ++i) {
            GameObject& obj = ui.AddRect("Number" + std::to_string(i), {100, 100, 200, 60}, &numbers);
            Text* text = &obj.AddComponent<Text>();
            auto init = [&](UIFloatText& t) {
                t._outputField = text;
                t._randomStartOffset = 0;
                t._randomFinalOffset = 0;
            };
            if (fading) {
                texts.push_back(&obj.AddComponent<UIFloatTextFadable>(init));
            } else {
                texts.push_back(&obj.AddComponent<UIFloatText>(init));
            }
            labels.push_back(text);
        }
        presenter = &numbers.AddComponent<UIFloatTextPresenter>();
        GameObject& target = ui.scene.CreateObject("Target");
        holder = &target.AddComponent<DamageReciever>([](DamageReciever& d) { d.health = 1000; });
        damage = &target.AddComponent<DamagePresenter>([&](DamagePresenter& d) {
            d._floatTextPresenter = presenter;
            d._damageOffsetGradient = {{0, Color::Green()}, {1, Color::Red()}};
            d._critColor = Color::Yellow();
        });
        attacker = &ui.scene.CreateObject("Hero").AddComponent<CharacterAttacker>();
        ui.engine.StepFrames(1);
    }

    void Hit(int32_t amount, float offset, bool crit) { holder->TakeDamage(DamageInfo(attacker, amount, offset, 0, crit)); }

    test::UiScene ui;
    std::vector<UIFloatText*> texts;
    std::vector<Text*> labels;
    UIFloatTextPresenter* presenter = nullptr;
    DamageReciever* holder = nullptr;
    DamagePresenter* damage = nullptr;
    CharacterAttacker* attacker = nullptr;
};

TEST(DamageNumbersTest, ACritShowsItsTextInTheCritColourAndAHitItsNumberInTheGradient) {
    NumbersRig rig(2);
    rig.Hit(42, 0.5f, true);
    EXPECT_EQ(rig.labels[0]->GetText(), "CRIT. 42!");
    EXPECT_EQ(rig.labels[0]->GetColor(), Color::Yellow());
    rig.Hit(42, 0, false);
    EXPECT_EQ(rig.labels[1]->GetText(), "42");
    EXPECT_EQ(rig.labels[1]->GetColor(), Color::Green());
    EXPECT_EQ(rig.damage->OffsetColor(0.5f), Color::Lerp(Color::Green(), Color::Red(), 0.5f));
}

TEST(DamageNumbersTest, ATextFliesUpForItsLifetimeThenVanishes) {
    NumbersRig rig(1);
    RectTransform& rect = *rig.texts[0]->GetRectTransform();
    const Vector3 start = rect.anchoredPosition3D;
    rig.Hit(5, 0, false);
    EXPECT_TRUE(rig.texts[0]->IsTweening());
    rig.ui.engine.AdvanceSeconds(0.8f);
    EXPECT_FALSE(rig.texts[0]->IsTweening());
    EXPECT_FALSE(rig.texts[0]->GetGameObject().ActiveSelf());
    EXPECT_NEAR(rect.anchoredPosition3D.y, start.y + 200, 1e-3f);
    // The next flight starts again from the recorded height, at its normal size.
    rig.Hit(5, 0, false);
    EXPECT_NEAR(rect.anchoredPosition3D.y, start.y, 1e-3f);
    EXPECT_EQ(rig.texts[0]->GetTransform().LocalScale(), Vector3::One());
}

TEST(DamageNumbersTest, WithEveryTextBusyTheLastOneTriedRestartsItsFlight) {
    NumbersRig rig(3);
    for (int i = 0; i < 3; ++i) rig.Hit(10 + i, 0, false);
    rig.ui.engine.AdvanceSeconds(0.2f);
    rig.Hit(99, 0, false);
    // Five tries over three busy texts end on the second one.
    EXPECT_EQ(rig.labels[0]->GetText(), "10");
    EXPECT_EQ(rig.labels[1]->GetText(), "99");
    EXPECT_EQ(rig.labels[2]->GetText(), "12");
    EXPECT_EQ(rig.presenter->FloatingTexts().size(), 3u);
    rig.ui.engine.AdvanceSeconds(0.6f);
    EXPECT_TRUE(rig.texts[1]->IsTweening());  // its flight began again
    EXPECT_FALSE(rig.texts[0]->IsTweening());
}

TEST(DamageNumbersTest, APresenterWithoutTextsLogsItsErrorAndShowsNothing) {
    NumbersRig rig(0);
    LogCapture log;
    rig.Hit(5, 0, false);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Numbers hasn't got any UIFloatText"));
}

TEST(DamageNumbersTest, AFadingTextFadesOverTheSecondHalfOfItsFlight) {
    NumbersRig rig(1, true);
    rig.Hit(5, 0, false);
    rig.ui.engine.AdvanceSeconds(0.35f);
    EXPECT_FLOAT_EQ(rig.labels[0]->GetColor().a, 1.0f);
    rig.ui.engine.AdvanceSeconds(0.2f);
    EXPECT_LT(rig.labels[0]->GetColor().a, 0.9f);
    EXPECT_GT(rig.labels[0]->GetColor().a, 0.1f);
}

// The whole flight frame by frame with the game slowed: it rises on an OutQuad curve and grows
// linearly over 0.75 s of real time; the fade runs in game time, from 0.375 s of it with its
// own easing, so the text vanishes with its fade part run.
TEST(DamageNumbersTest, AFlightFollowsItsCurvesFrameByFrame) {
    NumbersRig rig(1, true);
    auto& text = static_cast<UIFloatTextFadable&>(*rig.texts[0]);
    text._fadeEase = Ease::InQuad;
    text._endAlpha = 0.2f;
    RectTransform& rect = *text.GetRectTransform();
    const Vector3 start = rect.anchoredPosition3D;
    rig.ui.engine.GetTime().timeScale = 0.8f;
    rig.Hit(5, 0, false);
    double real = 0, game = 0;
    for (int frame = 1; text.IsTweening(); ++frame) {
        SCOPED_TRACE(frame);
        ASSERT_LT(frame, 60);
        const Color before = rig.labels[0]->GetColor();
        rig.ui.engine.StepFrames(1);
        real += rig.ui.engine.GetTime().unscaledDeltaTime;
        game += rig.ui.engine.GetTime().deltaTime;
        if (!text.IsTweening()) {
            // The last frame puts it at its end and hides it; the fade stops where it was.
            EXPECT_NEAR(real, 0.75, 1e-3);
            EXPECT_NEAR(rect.anchoredPosition3D.y, start.y + 200, 1e-3f);
            EXPECT_EQ(text.GetTransform().LocalScale(), text._endScale);
            EXPECT_EQ(rig.labels[0]->GetColor().a, before.a);
            EXPECT_FALSE(text.GetGameObject().ActiveSelf());
            break;
        }
        const float t = static_cast<float>(real / 0.75);
        EXPECT_NEAR(rect.anchoredPosition3D.y, start.y + 200 * Evaluate(Ease::OutQuad, t), 1e-3f);
        EXPECT_NEAR(rect.anchoredPosition3D.z, start.z + 0.1f * Evaluate(Ease::OutQuad, t), 1e-6f);
        EXPECT_NEAR(text.GetTransform().LocalScale().x, 1 + 0.5f * t, 1e-5f);
        const float fade = std::clamp(static_cast<float>((game - 0.375) / 0.375), 0.0f, 1.0f);
        EXPECT_NEAR(rig.labels[0]->GetColor().a, 1 - 0.8f * Evaluate(Ease::InQuad, fade), 1e-5f);
    }
    EXPECT_LT(rig.labels[0]->GetColor().a, 0.9f);
    EXPECT_GT(rig.labels[0]->GetColor().a, 0.3f);
}

// A number whose holder goes away mid-flight (an enemy back in its pool) lands at once: at its
// end size, hidden and free, where it was on its way up.
TEST(DamageNumbersTest, ANumberWhoseHolderIsHiddenMidFlightLandsAtOnce) {
    NumbersRig rig(1);
    RectTransform& rect = *rig.texts[0]->GetRectTransform();
    rig.Hit(5, 0, false);
    rig.ui.engine.AdvanceSeconds(0.3f);
    const Vector3 midway = rect.anchoredPosition3D;
    rig.presenter->GetGameObject().SetActive(false);
    rig.ui.engine.StepFrames(1);
    EXPECT_FALSE(rig.texts[0]->IsTweening());
    EXPECT_FALSE(rig.texts[0]->GetGameObject().ActiveSelf());
    EXPECT_EQ(rig.texts[0]->GetTransform().LocalScale(), rig.texts[0]->_endScale);
    EXPECT_EQ(rect.anchoredPosition3D, midway);
    rig.presenter->GetGameObject().SetActive(true);
    rig.ui.engine.AdvanceSeconds(0.5f);
    EXPECT_EQ(rect.anchoredPosition3D, midway);
    rig.Hit(6, 0, false);
    EXPECT_TRUE(rig.texts[0]->IsTweening());
    EXPECT_EQ(rig.texts[0]->GetTransform().LocalScale(), Vector3::One());
}

// Enemies and bosses show their hits as numbers flying out above them.
TEST(DamageNumbersContent, EveryFoeShowsItsHitsAndCrits) {
    test::UiScene ui;
    CharacterAttacker& attacker = ui.scene.CreateObject("Hero").AddComponent<CharacterAttacker>();
    for (const std::string name : {"enemies/Goblin", "enemies/Orc", "enemies/Troll", "enemies/TrollBoss", "bosses/Golem",
                                   "bosses/Spider", "bosses/Yeti"}) {
        SCOPED_TRACE(name);
        LoadErrors errors;
        const Template* t = ui.engine.System<ContentLibrary>().Templates().Get(name, errors);
        ASSERT_TRUE(t && errors.empty()) << FormatErrors(errors);
        GameObject& object = ui.scene.Instantiate(*t);
        DamagePresenter* presenter = object.GetComponent<DamagePresenter>();
        ASSERT_NE(presenter, nullptr);
        // An enemy's numbers are made on its first hit.
        DamageReciever& holder = *object.GetComponent<DamageReciever>();
        holder.TakeDamage(DamageInfo(&attacker, 3, 0, 0, false));
        ASSERT_NE(presenter->_floatTextPresenter, nullptr);
        const auto& texts = presenter->_floatTextPresenter->FloatingTexts();
        ASSERT_GE(texts.size(), 3u);
        holder.TakeDamage(DamageInfo(&attacker, 4, 0, 0, true));
        EXPECT_EQ(texts[texts.size() - 2]->_outputField->GetText(), "3");
        EXPECT_EQ(texts.back()->_outputField->GetText(), "CRIT. 4!");
        EXPECT_GE(texts.back()->_outputField->fontSize, 28);
        EXPECT_NE(texts.back()->_outputField->GetColor(), texts[texts.size() - 2]->_outputField->GetColor());
    }
}

}  // namespace
}  // namespace bulwark
