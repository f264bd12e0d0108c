#include <gtest/gtest.h>

#include <vector>

#include "foundation/RaceTimerView.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace bulwark {
namespace {

// Frames of 50 ms, so every moment of the pop falls on a frame.
struct PopScene {
    PopScene() {
        GameObject& obj = scene.CreateObject("Countdown");
        text = &obj.AddComponent<Text>();
        view = &obj.AddComponent<RaceTimerView>([&](RaceTimerView& v) { v._textField = text; });
    }
    float Scale() const { return text->GetTransform().LocalScale().x; }

    Engine engine{EngineOptions{0.05f}};
    Scene& scene = engine.LoadEmptyScene("Pop");
    Text* text = nullptr;
    RaceTimerView* view = nullptr;
};

TEST(RaceTimerView, PopFadesInGrowsAndFadesOutInRealTime) {
    PopScene s;
    Time::SetTimeScale(0);  // the pop runs in real time, so a paused game still shows it
    s.view->Print(3);
    EXPECT_EQ(s.text->GetText(), "3");
    EXPECT_FLOAT_EQ(s.Scale(), 0.5f);
    EXPECT_FLOAT_EQ(s.text->Alpha(), 0);

    struct Moment {
        float at;  // seconds since Print
        float alpha, scale;
    };
    const std::vector<Moment> moments = {
        {0.05f, 0.5f, 0.5f},        // fading in over 0.1 s, linear
        {0.10f, 1.0f, 0.5f},        // fully visible; the growth starts now
        {0.50f, 1.0f, 0.75f},       // growing linearly over 0.8 s
        {0.70f, 1.0f, 0.875f},      // the fade-out starts 0.6 s into the growth
        {0.85f, 0.5f, 0.96875f},    // half faded over its 0.3 s
        {0.90f, 1.0f / 3.0f, 1.0f}, // grown
        {1.00f, 0.0f, 1.0f},        // gone
    };
    float now = 0;
    for (const Moment& m : moments) {
        s.engine.AdvanceRealSeconds(m.at - now);
        now = m.at;
        EXPECT_NEAR(s.text->Alpha(), m.alpha, 1e-3f) << "at " << m.at;
        EXPECT_NEAR(s.Scale(), m.scale, 1e-3f) << "at " << m.at;
    }
}

TEST(RaceTimerView, FadesBetweenTheGivenOpacitiesAndRestartsOnEachPrint) {
    PopScene s;
    s.view->_startFade = 0.2f;
    s.view->_endFade = 0.8f;
    s.view->_scaleDuration = 0.4f;
    s.view->_startScale = {2, 2, 2};
    s.view->Print("GO!");
    EXPECT_EQ(s.text->GetText(), "GO!");
    s.engine.AdvanceSeconds(0.1f);
    EXPECT_NEAR(s.text->Alpha(), 0.8f, 1e-3f);
    s.engine.AdvanceSeconds(0.3f);
    EXPECT_NEAR(s.Scale(), 2 - 1 * 0.75f, 1e-3f);

    // A new value starts a new pop from the start at once.
    s.view->Print(2);
    EXPECT_FLOAT_EQ(s.Scale(), 2);
    EXPECT_FLOAT_EQ(s.text->Alpha(), 0.2f);
    s.engine.AdvanceSeconds(1.0f);
    EXPECT_NEAR(s.text->Alpha(), 0.2f, 1e-3f);
    EXPECT_NEAR(s.Scale(), 1, 1e-3f);
}

}  // namespace
}  // namespace bulwark
