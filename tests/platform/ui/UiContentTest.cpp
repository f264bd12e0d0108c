/*
 * Loads one scene written as JSON and checks that its UI, camera and timer components come out
 * configured, linked to each other and working. The fixture writes and loads the scene, after
 * which the test looks objects up by path and compares their fields with the file. It then feeds
 * three taps and steps one frame, which delivers the clicks and also lets the virtual camera move
 * the main one. The camera checks therefore have to come after that step.
 */
#include <gtest/gtest.h>

#include "foundation/FirstTapHandler.h"
#include "foundation/MinAndSecView.h"
#include "foundation/RaceTimerView.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/content/ContentTestSupport.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace bulwark {
namespace {

class UiContentTest : public ContentTest {};

// The UI, camera and timer-view components read from a scene file and work as placed there.
TEST_F(UiContentTest, ASceneFileBuildsAWorkingUi) {
    Build({"Hud"});
    // Text starting with "@" refers to another object by its path, with ":Type" naming a component
    // on it. The slider points to Fill, which appears later in the file as its own child, so a
    // reference may name something that has not been read yet.
    Write("scenes/Hud.json", R"({"objects": [
        {"name": "Main Camera", "tag": "MainCamera", "components": [
            {"type": "Camera", "fieldOfView": 50, "nearClipPlane": 0.5, "farClipPlane": 300},
            {"type": "CameraBrain", "defaultBlend": 0.5, "ignoreTimeScale": true}]},
        {"name": "Hero", "position": [1, 0, 2]},
        {"name": "Game View", "components": [{"type": "VirtualCamera", "priority": 11, "follow": "@Hero",
            "followOffset": [0, 8, -6], "lookAt": "@Hero", "fieldOfView": 45}]},
        {"name": "HUD", "components": [{"type": "Canvas", "referenceResolution": [1080, 1920],
            "matchWidthOrHeight": 0.5, "sortingOrder": 2}],
         "children": [
            {"name": "Tap", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                {"type": "Image", "sprite": "ui/blank", "color": "#FFFFFF00", "imageType": "Filled",
                 "fillMethod": "Horizontal", "fillAmount": 0.5},
                {"type": "FirstTapHandler"}]},
            {"name": "Timer", "components": [
                {"type": "RectTransform", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                 "anchoredPosition3D": [0, -40, 0], "sizeDelta": [300, 90]},
                {"type": "Text", "text": "<color=#FF0000>00</color>:00", "fontSize": 60, "alignment": "UpperCenter",
                 "raycastTarget": false},
                {"type": "MinAndSecView", "_textField": "@HUD/Timer:Text"},
                {"type": "RaceTimerView", "_textField": "@HUD/Timer:Text", "_scaleDuration": 0.5,
                 "_startFade": 0.1, "_endFade": 0.9, "_startScale": [0.2, 0.2, 0.2]}]},
            {"name": "Bar", "components": [
                {"type": "RectTransform", "sizeDelta": [400, 40]},
                {"type": "Slider", "fillRect": "@HUD/Bar/Fill:RectTransform", "direction": "BottomToTop",
                 "minValue": 0, "maxValue": 10, "wholeNumbers": true, "value": 4, "interactable": false}],
             "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
            {"name": "Go", "components": [{"type": "RectTransform"}, {"type": "Image"},
                {"type": "Button", "interactable": true}]}]}
    ]})");
    Load(0);
    Scene& scene = engine.ActiveScene();

    auto* timerText = scene.Find("HUD/Timer")->GetComponent<Text>();
    EXPECT_EQ(timerText->DisplayedText(), "00:00");
    EXPECT_EQ(timerText->alignment, TextAnchor::UpperCenter);
    // The anchor is the top centre (540, 1920) and the pivot the text's own top centre. That gives
    // x = 540 - 300 / 2 = 390 and y = 1920 - 40 - 90 = 1790.
    EXPECT_EQ(timerText->ScreenRect(), Rect(390, 1790, 300, 90));
    auto* min = scene.Find("HUD/Timer")->GetComponent<MinAndSecView>();
    min->Print(75);
    // 75 seconds is one minute and 15 seconds. Both timer views write to the same Text, so each
    // Print replaces what was there before.
    EXPECT_EQ(timerText->GetText(), "01:15");
    auto* race = scene.Find("HUD/Timer")->GetComponent<RaceTimerView>();
    EXPECT_EQ(race->_startScale, Vector3(0.2f, 0.2f, 0.2f));
    race->Print("GO!");
    // No frame has run since Print, so the text shows the start of the fade, _startFade from the
    // file.
    EXPECT_FLOAT_EQ(timerText->Alpha(), 0.1f);

    auto* image = scene.Find("HUD/Tap")->GetComponent<Image>();
    EXPECT_EQ(image->imageType, ImageType::Filled);
    EXPECT_EQ(image->fillMethod, FillMethod::Horizontal);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.5f);
    EXPECT_EQ(image->sprite, "ui/blank");

    auto* slider = scene.Find("HUD/Bar")->GetComponent<Slider>();
    // A bottom-to-top slider fills along y: 4 of 10 gives 0.4, while x stays at full width. The
    // fill is set although the slider is not interactable, since that only affects input.
    EXPECT_EQ(slider->fillRect->anchorMax, Vector2(1, 0.4f));

    int taps = 0;
    scene.Find("HUD/Tap")->GetComponent<FirstTapHandler>()->FirstTapActions.Add([&] { ++taps; });
    int clicks = 0;
    scene.Find("HUD/Go")->GetComponent<Button>()->onClick.Add([&] { ++clicks; });
    // All three taps are queued for the same frame. The first reaches only the button, a later
    // sibling drawn over the tap area. The other two land on the tap area, whose image is hit
    // although its colour is fully transparent, and only the first of them counts.
    SyntheticInput& input = engine.System<InputSystem>().Feed();
    input.Tap({540, 960});  // the button, over the full-screen tap area
    input.Tap({100, 100});
    input.Tap({100, 100});
    engine.StepFrames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(taps, 1);

    auto* camera = scene.Find("Main Camera")->GetComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    // Hero's position (1, 0, 2) plus the follow offset (0, 8, -6). One frame is enough to get
    // there, so the 0.5 blend does not delay the first virtual camera.
    EXPECT_EQ(camera->GetTransform().Position(), Vector3(1, 8, -4));
    // The virtual camera's 45 replaces the 50 given on the camera itself. The file sets no near
    // plane on the virtual camera, so the check below sees 0.3 instead of the camera's 0.5.
    EXPECT_FLOAT_EQ(camera->fieldOfView, 45);
    EXPECT_FLOAT_EQ(camera->nearClipPlane, 0.3f) << "the lens comes from the virtual camera";
}

}  // namespace
}  // namespace bulwark
