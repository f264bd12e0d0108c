#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SyntheticInput.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenSystem.h"

namespace bulwark::test {

// An engine with a screen of the given size and one canvas at its root. Rectangles are given
// in canvas units from the canvas's bottom-left corner.
struct UiScene {
    explicit UiScene(int width = 1080, int height = 1920) {
        engine.System<ScreenSystem>().SetResolution(width, height);
        canvasObject = &scene.CreateObject("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }

    // A child object whose rectangle is `r`, anchored at the parent's bottom-left corner.
    GameObject& AddRect(const std::string& name, const Rect& r, GameObject* parent = nullptr) {
        GameObject& obj = scene.CreateObject(name, parent ? parent : canvasObject);
        obj.AddComponent<RectTransform>([&](RectTransform& rt) {
            rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
            rt.anchoredPosition3D = {r.x, r.y, 0};
            rt.sizeDelta = {r.width, r.height};
        });
        return obj;
    }

    GameObject& AddImage(const std::string& name, const Rect& r, GameObject* parent = nullptr) {
        GameObject& obj = AddRect(name, r, parent);
        obj.AddComponent<Image>();
        return obj;
    }

    SyntheticInput& Input() { return engine.System<InputSystem>().Feed(); }

    // A press and release in one frame, delivered in the next frame.
    void Tap(Vector2 screenPoint) {
        Input().Tap(screenPoint);
        engine.StepFrames(1);
    }

    Engine engine;
    Scene& scene = engine.LoadEmptyScene("UI");
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace bulwark::test
