/*
 * Checks how ModelController shows and hides an enemy's model by scaling it over time. Show and
 * Hide only start the change; the engine's frames carry it on, so the tests advance time between
 * checks.
 */
#include <gtest/gtest.h>

#include "enemies/ModelController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bulwark {
namespace {

class ModelControllerTest : public ::testing::Test {
protected:
    ModelControllerTest() {
        GameObject& enemy = scene.CreateObject("Enemy");
        model = &scene.CreateObject("Model", &enemy);
        // A scale other than 1 tells growing to the model's own scale from growing to one.
        model->GetTransform().SetLocalScale({2, 2, 2});
        looks = &enemy.AddComponent<ModelController>([this](ModelController& m) {
            m._model = model;
            m._appearDuration = 0.5f;
        });
    }
    float Scale() const { return model->GetTransform().LocalScale().x; }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("Model");
    GameObject* model = nullptr;
    ModelController* looks = nullptr;
};

TEST_F(ModelControllerTest, ShowGrowsTheModelFromNothingToItsOwnScale) {
    model->SetActive(false);
    looks->Show();
    EXPECT_TRUE(model->ActiveSelf());
    // No frame has run since Show, so the zero is set by the call itself.
    EXPECT_EQ(Scale(), 0.0f);
    engine.AdvanceSeconds(0.25f);
    EXPECT_GT(Scale(), 0.0f);
    EXPECT_LT(Scale(), 2.0f);
    engine.AdvanceSeconds(0.3f);
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
}

TEST_F(ModelControllerTest, HideShrinksThenDeactivatesAndShowRestartsFromZero) {
    looks->Hide();
    engine.AdvanceSeconds(0.25f);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_LT(Scale(), 2.0f);
    // Were the shrinking still running, the model would not be active at full scale 0.6 s later.
    looks->Show();  // stops the shrinking
    EXPECT_EQ(Scale(), 0.0f);
    engine.AdvanceSeconds(0.6f);
    EXPECT_TRUE(model->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 2.0f);
    looks->Hide();
    engine.AdvanceSeconds(0.6f);
    EXPECT_FALSE(model->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(), 0.0f);
}

}  // namespace
}  // namespace bulwark
