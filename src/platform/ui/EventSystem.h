#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/SystemPriority.h"
#include "platform/core/LifeToken.h"
#include "platform/core/Vector2.h"
#include "platform/ui/PointerEventData.h"

namespace bulwark {

class Engine;
class GameObject;
class Graphic;

// Routes the primary pointer to the UI, right after input is sampled. A press goes to the
// top-most raycast target under it (higher canvas sorting orders first, then later canvases,
// then later objects in hierarchy order) and bubbles up through its parents to the nearest
// handler of each notification. Moving a pressed pointer past the drag threshold begins a drag
// of the nearest drag handler; a press that turned into a drag is no click.
class EventSystem : public EngineSystem {
public:
    explicit EventSystem(Engine& engine);

    // Right after the input it routes.
    int Priority() const override { return SystemPriority::Input + 1; }
    void BeginFrame() override;

    // Pixels the pointer must move from its press before a drag begins.
    float DragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

    // Every raycast target under the point, top-most first.
    std::vector<Graphic*> RaycastAll(Vector2 screenPoint) const;
    GameObject* RaycastTop(Vector2 screenPoint) const;
    // Whether the pointer is over a raycast target now.
    bool IsPointerOverGameObject() const;
    bool IsPressed() const { return pressed_; }
    const PointerEventData& CurrentPointer() const { return data_; }

private:
    struct Target {
        GameObject* object = nullptr;
        LifeWatch life;
        GameObject* Get() const { return life.IsAlive() ? object : nullptr; }
    };
    static Target MakeTarget(GameObject* object);

    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    void BeginDrag();

    Engine& engine_;
    PointerEventData data_;
    Target press_, click_, drag_;
    Vector2 lastPosition_;
    float dragThreshold_ = 10;
    bool pressed_ = false;
};

}  // namespace bulwark
